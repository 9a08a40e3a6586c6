/*
 * Holds the lookup tables of a clear as pure functions: the result depends on the argument alone
 * and no game state is touched. An absent radius or an empty name tells the caller that the colour
 * has no entry.
 */
#include "gameplay/pieces/piece_rules.h"

#include <algorithm>

#include "gameplay/level/board_pool.h"

namespace wex {

// The two branches do not meet: k = 7 gives 0.595 s and k = 8 gives 0.12 + 0.595 = 0.715 s, a
// single gap of 0.12 s before the fast run starts. k = 9 then follows at 0.73 s.
float eliminationDelay(int k) { return k < 8 ? k * 0.085f : k * 0.015f + 0.595f; }

// k = 4 gives 40; k = 6 would give 60 and is capped at 50.
int clearScore(int k) { return std::min(10 * k, 50); }

BallCollider colliderFor(SortType colour) {
    switch (colour) {
        case SortType::Red: return {0.74f, {0, 0.03f}};
        case SortType::Green: return {0.74f, {0, 0.005f}};
        case SortType::Yellow:
        case SortType::Blue:
        case SortType::Orange:
        case SortType::Cyan:
        case SortType::Pink:
        case SortType::Purple: return {0.74f, {0, 0}};
        case SortType::Coat:
        case SortType::Default:
        case SortType::Coat2: return {std::nullopt, {0, 0}};
    }
    return {std::nullopt, {0, 0}};
}

std::string_view clearEffectFor(SortType colour) {
    switch (colour) {
        case SortType::Red: return BoardPool::ColorBallEnimlitRed;
        case SortType::Yellow: return BoardPool::ColorBallEnimlitYellow;
        case SortType::Blue: return BoardPool::ColorBallEnimlitBlue;
        case SortType::Green: return BoardPool::ColorBallEnimlitGreen;
        case SortType::Orange: return BoardPool::ColorBallEnimlitOrange;
        case SortType::Cyan: return BoardPool::ColorBallEnimlitCyan;
        case SortType::Pink: return BoardPool::ColorBallEnimlitPink;
        case SortType::Purple: return BoardPool::ColorBallEnimlitPurple;
        case SortType::Coat:
        case SortType::Coat2: return BoardPool::ColorBallEnimlitCoat;
        case SortType::Default: return "";
    }
    return "";
}

// Cyan and Pink have no area effect and fall to the default together with the coats, so a caller
// must be ready for the empty name.
std::string_view recolourAreaEffectFor(SortType colour) {
    switch (colour) {
        case SortType::Red: return BoardPool::PeopLsRed;
        case SortType::Yellow: return BoardPool::PeopLsYellow;
        case SortType::Blue: return BoardPool::PeopLsBule;
        case SortType::Green: return BoardPool::PeopLsGreen;
        case SortType::Orange: return BoardPool::PeopLsOrgin;
        case SortType::Purple: return BoardPool::PeopLsPuple;
        default: return "";
    }
}

}  // namespace wex
