#pragma once
// InstallEnvelopeSources: the wallet's side of the screens' rewards outside the level's win: the
// heart flight of the top-up pop-up (TopUpLinks), and the red-envelope sources (the flying
// envelope, the HUD's floating bubbles, the scene bubbles and the online-timer icon) with their
// template components.
void InstallEnvelopeSources();
