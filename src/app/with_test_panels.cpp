/*
 * Answers yes and forwards the boot step to the panel installer.
 */
#include "activities/qa/test_panels.h"
#include "app/test_panels_boot.h"

namespace wex::app {

bool testPanelsBuilt() { return true; }

void installTestPanelsIfBuilt() { InstallTestPanels(); }

}  // namespace wex::app
