/*
 * Answers no and makes the boot step do nothing.
 */
#include "app/test_panels_boot.h"

namespace wex::app {

bool testPanelsBuilt() { return false; }

void installTestPanelsIfBuilt() {}

}  // namespace wex::app
