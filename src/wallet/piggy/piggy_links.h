#pragma once
// InstallPiggyBank: the piggy bank joins the game. Called by the main scene's boot once the
// screens are installed. It registers the template components of the panel and of the dormant
// withdraw pop-ups (wallet/dormant) and fills the links that lower layers and other pop-ups reach
// the piggy bank through:
//   EnvelopeLinks::getPigIcon / updatePiggyBank   the step-2 envelope's pig coins
//   HudWallet::pigDeposit / openPiggyBank         the HUD's pig-coin count and piggy-bank button
//   MainPanelLinks::openPiggyBank                 the main screen's piggy-bank button
// and adds the piggy bank's listeners to the chat-app account's withdraw history, so a history
// that arrives before anything used the piggy bank still reaches its record list.
void InstallPiggyBank();

// ShowPopUp<PiggyBankUI>() then its OnRefresh(): what every piggy-bank button opens.
void OpenPiggyBankUI();
