#pragma once
// InstallTestPanels: the test panels' part of the main scene's start, in builds made for testing
// (WEX_TEST_PANELS). It registers the template readers of GameQAPanel and EcpmPanel, makes the
// "QA" buttons of the HUD and the main screen open GameQAPanel (TestPanelLinks::openTestPanel),
// and gives the configuration manager the eCPM overlay's switch and refresh
// (ConfigMgrLinks::ecpmPanelShown, refrishEcpmPanel). Safe to call again.
void InstallTestPanels();
