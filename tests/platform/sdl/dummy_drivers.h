#pragma once
// SDL tests never open a real window or sound card, whatever the environment says.
#include <cstdlib>

namespace wex::test {

inline void useDummySdlDrivers() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace wex::test
