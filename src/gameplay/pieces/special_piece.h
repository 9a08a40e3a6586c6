#pragma once
// Small shared steps of the special pieces that act on the board and of the collectables:
// effects spawned at a piece, a piece leaving the board, the HUD slot of a target.
#include <string_view>

#include "gameplay/pieces/ball.h"
#include "platform/core/math.h"

namespace wex {

namespace special_piece {

// Effects of special pieces show at scale 1 and go back to "AllEffect" after this long.
inline constexpr double kEffectSeconds = 3;

// Spawns `effect` from "AllEffect" at `at`.
void spawnEffect(std::string_view effect, Vec3 at);
// A piece leaves the board at once: destroyed when it was placed in the level template, else
// returned to "BallPool".
void leaveNow(Ball& piece);
// UI position of HUD target slot `index` (child `index` of the target row); the origin while
// there is no HUD or no such slot.
Vec2 targetSlot(int index);

}  // namespace special_piece

}  // namespace wex
