#pragma once
// The numbers and names a piece's clear is made of: the stagger of the k-th piece of a clear,
// its score, the colour ball's collider by colour and the effects chosen by colour. Pure rules,
// kept apart so that they can be read (and tested) as the tables they are.
#include <optional>
#include <string_view>

#include "gameplay/pieces/ball_kinds.h"
#include "platform/core/math.h"

namespace wex {

// Seconds until the k-th piece (1-based) of a clear leaves: 0.085 s apart for the first seven,
// then 0.015 s apart from 0.715 s on, so a large group pops quickly after the first few.
float eliminationDelay(int k);
// Points of the k-th piece: 10, 20, 30, 40, then 50 each.
int clearScore(int k);

// The colour ball's collider for a colour: the radius (none: keep the current one) and offset.
struct BallCollider {
    std::optional<float> radius;
    Vec2 offset{};
};
BallCollider colliderFor(SortType colour);

// The juice splash of a cleared colour ball of this colour ("" for none).
std::string_view clearEffectFor(SortType colour);
// The area effect of a recolour by the purple prop (i = 1) to this colour ("" for none).
std::string_view recolourAreaEffectFor(SortType colour);

}  // namespace wex
