/*
 * Keeps the single set of links in a function-local static, and resets by assigning over it, so
 * references from Get() stay valid.
 */
#include "gameplay/pieces/piece_links.h"

#include "gameplay/level/not_built.h"

namespace wex {

PieceLinks& PieceLinks::Get() {
    static PieceLinks links;
    return links;
}

void PieceLinks::Reset() {
    Get() = PieceLinks{};
}

void PieceLinks::missing(const char* name) {
    linkNotInstalled(name);
}

}  // namespace wex
