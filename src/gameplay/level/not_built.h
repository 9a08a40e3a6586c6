#pragma once
// What the board calls into subsystems that are declared but not built yet (the camera rig, the
// props, the fly effects, the HUD, the cat tasks, ...). Such an operation does nothing and says so
// in the log, once per operation, so a missing piece shows up without flooding the log each frame.
#include <string_view>

namespace wex {

void notBuiltYet(std::string_view operation);

// A link to a part that is built but was left empty: the real boot installs every such link (the
// boot census checks it), a test that boots only part of the game may not. Logged once per link,
// and nothing happens.
void linkNotInstalled(std::string_view link);

}  // namespace wex
