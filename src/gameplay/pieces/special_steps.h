#pragma once
// The steps the layered special pieces share: counting their target down as they leave (with the
// flight of their sprite to the HUD slot), their burst effects, releasing the piece that takes
// their place, and leaving the board.
//
// Unlike a colour ball's clear, a special piece counts and flies at once, without a stagger.
#include <string_view>

#include "gameplay/pieces/ball.h"
#include "platform/core/math.h"

namespace wex {

class Transform;

namespace special {

inline constexpr double kEffectSeconds = 3;

// When the piece's key is a level target still above 0: counts it down and flies the piece's
// sprite to that target's HUD slot; the landing raises PassConditon with the remaining targets.
// Returns whether it counted.
bool countAndFly(Ball& piece);

// The burst `effect` from "AllEffect" at the piece, scale 1, handed back after 3 s; returns the
// effect's object.
Transform& burst(const Ball& piece, std::string_view effect);

// A piece of `kind` from "BallPool" at `at` under `parent` (the level's pieces when null),
// initialised as (`sort`, `isFix`, 0). Null (logged) when the kind has no pool template or no
// level is loaded.
Ball* release(BallType kind, SortType sort, bool isFix, Vec3 at, Transform* parent = nullptr);

// Takes the piece off the board at once: back to "BallPool" when that pool handed it out,
// destroyed otherwise (a piece placed in the level template has no pool to go back to). Every
// special piece leaves through here. The pool is asked rather than the piece's isPut: isPut is
// set only when the piece starts, so a placed piece hit before its start would be offered to a
// pool that never had it, refused, and left on the board.
void leaveBoard(Ball& piece);
// The rule itself: whether a pool handed the piece out (and takes it back when it leaves).
bool fromPool(const Ball& piece);

}  // namespace special
}  // namespace wex
