/*
 * Keeps one shared set of links, built on first use; Reset empties it in place, so held references
 * stay valid.
 */
#include "gameplay/level/board_links.h"

#include "gameplay/level/not_built.h"

namespace wex {

BoardLinks& BoardLinks::Get() {
    static BoardLinks links;
    return links;
}

void BoardLinks::Reset() {
    Get() = BoardLinks{};
}

void BoardLinks::missing(const char* name) {
    linkNotInstalled(name);
}

}  // namespace wex
