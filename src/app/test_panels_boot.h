#pragma once
// Whether this build has the testers' panels (the CMake option WEX_TEST_PANELS, on in the dev
// preset, off in the release preset), and their part of the boot. Exactly one of
// with_test_panels.cpp and without_test_panels.cpp is compiled: a build without the panels holds
// none of their code.
namespace wex::app {

bool testPanelsBuilt();
// With the panels: InstallTestPanels (the QA buttons' opener and the eCPM overlay's links).
// Without them: nothing, so the QA buttons take themselves off the screens.
void installTestPanelsIfBuilt();

}  // namespace wex::app
