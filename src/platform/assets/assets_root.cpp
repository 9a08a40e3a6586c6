/*
 * Finds the assets folder; an empty WEX_ASSETS counts as unset.
 */
#include "platform/assets/assets_root.h"

#include <cstdlib>

namespace wex {

std::filesystem::path assetsRoot() {
    if (const char* env = std::getenv("WEX_ASSETS"); env && *env) return env;
    return WEX_ASSETS_DIR;
}

}  // namespace wex
