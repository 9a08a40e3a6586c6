/*
 * Keeps one lazily built shared instance; Reset assigns defaults in place.
 */
#include "gameplay/level/level_end_links.h"

namespace wex {

LevelEndLinks& LevelEndLinks::Get() {
    static LevelEndLinks links;
    return links;
}

void LevelEndLinks::Reset() {
    Get() = LevelEndLinks{};
}

}  // namespace wex
