#pragma once
// The wallet's template components and the envelope pop-ups' side of the bridge's links.
//   registerWalletComponents()  readers of RedFly, PigFly, LoveFly, MoneyFly, OpenRedPopup3 and
//                               RedTwoPopup;
//   InstallEnvelopeLinks()      BridgeLinks::openRedPopup3 / redTwoPopup (the awaken envelope):
//                               UIManager.ShowPopUp of the pop-up, then its OnOpen; and
//                               hideDefault / hideEffect on the registered pop-up.
// Both are run by InstallWalletLinks.
void registerWalletComponents();
void InstallEnvelopeLinks();
