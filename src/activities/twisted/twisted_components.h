#pragma once
// InstallTwisted: the capsule machine's part of the main scene's start. It registers the template
// readers of TwistedUI, BallsMoving, CheckBall, AcquireTwistedUI, UserAddressUI and
// TwistedQaustionUI (and of the text input field the address form uses), so that whatever opens
// the machine finds its panels. It opens nothing and makes no state. Safe to call again.
void InstallTwisted();
