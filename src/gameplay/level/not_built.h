#pragma once
// What the board calls into subsystems that are declared but not built yet (the camera rig, the
// props, the fly effects, the HUD, the cat tasks, ...). Such an operation does nothing and says so
// in the log, once per operation, so a missing piece shows up without flooding the log each frame.
#include <string_view>

namespace wex {

void notBuiltYet(std::string_view operation);

}  // namespace wex
