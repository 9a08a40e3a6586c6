#pragma once
// Fills the main screen's links to the wallet's panels (MainPanelLinks): the withdraw panel,
// the invented success banner and the test envelope.
void InstallWalletMainPanelLinks();
