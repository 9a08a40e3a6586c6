#pragma once
// Runs the executable for parsed options: window or headless loop, screenshot, PNG check.
#include <string>

#include "app/options.h"

namespace wex::app {

// Returns the process exit code: 0 on success, 1 on a failed run or check.
int runApp(const AppOptions& options);

// Where the shipped content lives (assets/ of the source tree, or WEX_ASSETS when set).
std::string assetsDir();

}  // namespace wex::app
