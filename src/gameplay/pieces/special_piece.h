#pragma once
// Small shared steps of the special pieces that act on the board and of the collectables:
// effects spawned at a piece and the HUD slot of a target (a piece leaving the board:
// special::leaveBoard, special_steps.h).
#include <string_view>

#include "gameplay/pieces/ball.h"
#include "platform/core/math.h"

namespace wex {

namespace special_piece {

// Effects of special pieces show at scale 1 and go back to "AllEffect" after this long.
inline constexpr double kEffectSeconds = 3;

// Spawns `effect` from "AllEffect" at `at`.
void spawnEffect(std::string_view effect, Vec3 at);
// UI position of HUD target slot `index` (child `index` of the target row); the origin while
// there is no HUD or no such slot.
Vec2 targetSlot(int index);

}  // namespace special_piece

}  // namespace wex
