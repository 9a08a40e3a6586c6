#include "gameplay/pieces/piece_rules.h"

#include <algorithm>

#include "foundation/pool/pool.h"

namespace wex {

float eliminationDelay(int k) {
    return k < 8 ? k * 0.085f : k * 0.015f + 0.595f;
}

int clearScore(int k) {
    return std::min(10 * k, 50);
}

BallCollider colliderFor(SortType colour) {
    switch (colour) {
        case SortType::Red:
            return {0.74f, {0, 0.03f}};
        case SortType::Green:
            return {0.74f, {0, 0.005f}};
        case SortType::Yellow:
        case SortType::Blue:
        case SortType::Orange:
        case SortType::Cyan:
        case SortType::Pink:
        case SortType::Purple:
            return {0.74f, {0, 0}};
        case SortType::Coat:
        case SortType::Default:
        case SortType::Coat2:
            return {std::nullopt, {0, 0}};
    }
    return {std::nullopt, {0, 0}};
}

std::string_view clearEffectFor(SortType colour) {
    switch (colour) {
        case SortType::Red:
            return Pool::ColorBallEnimlitRed;
        case SortType::Yellow:
            return Pool::ColorBallEnimlitYellow;
        case SortType::Blue:
            return Pool::ColorBallEnimlitBlue;
        case SortType::Green:
            return Pool::ColorBallEnimlitGreen;
        case SortType::Orange:
            return Pool::ColorBallEnimlitOrange;
        case SortType::Cyan:
            return Pool::ColorBallEnimlitCyan;
        case SortType::Pink:
            return Pool::ColorBallEnimlitPink;
        case SortType::Purple:
            return Pool::ColorBallEnimlitPurple;
        case SortType::Coat:
        case SortType::Coat2:
            return Pool::ColorBallEnimlitCoat;
        case SortType::Default:
            return "";
    }
    return "";
}

std::string_view recolourAreaEffectFor(SortType colour) {
    switch (colour) {
        case SortType::Red:
            return Pool::PeopLsRed;
        case SortType::Yellow:
            return Pool::PeopLsYellow;
        case SortType::Blue:
            return Pool::PeopLsBule;
        case SortType::Green:
            return Pool::PeopLsGreen;
        case SortType::Orange:
            return Pool::PeopLsOrgin;
        case SortType::Purple:
            return Pool::PeopLsPuple;
        default:
            return "";
    }
}

}  // namespace wex
