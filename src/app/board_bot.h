#pragma once
// The autoplay bot's eyes: when the board may be tapped, and where.
//
// The bot taps like a player: it only chooses a point; the tap itself goes through the Input
// service and the level engine's own pointer road (see LevelPlay).
#include <optional>
#include <vector>

#include "gameplay/level/game_manager.h"
#include "platform/core/math.h"
#include "platform/scene/ref.h"

namespace wex::app {

// Pieces slower than this (world units per second) count as lying still: a pile of balls keeps
// creeping at a few hundredths for seconds before the physics lets it sleep.
inline constexpr float kRestSpeed = 0.3f;

// Taps are taken (the level is running, OverGame false), no drop is queued or falling, no piece
// is leaving, and every colour piece on the board lies still. A piece below the camera's view
// has fallen off the board (it will never come to rest) and is not waited for.
bool boardAtRest(World& world, const GameManager& gm);

struct TapPlan {
    Vec2 world;       // the centre of the piece to tap
    Ref<Ball> piece;  // that piece
    int groupSize = 0;
    int wanted = 0;  // members still counted by a target
};

// The largest group of two or more touching pieces of one kind and colour (the board's own group
// finding) that has a tappable piece: inside the camera's view, not under the UI, and the piece
// the level engine's point pick finds there. Ties go to the group with more pieces still wanted
// by the targets, then to the group found first in the board's piece order; within the group the
// piece nearest its centre is tapped. Pieces in `skip` are never tapped. Nothing when no group
// can be tapped.
std::optional<TapPlan> planTap(World& world, GameManager& gm, const std::vector<const Ball*>& skip = {});

// One tap for every group planTap weighs, in its order (so planTap's choice comes first).
std::vector<TapPlan> groupTaps(World& world, GameManager& gm, const std::vector<const Ball*>& skip = {});

struct PropTap {
    Vec2 world;                   // the prop's centre
    const Component* prop = nullptr;  // which prop (for telling taps apart; never dereferenced later)
};

// The props lying on the board, ready to go off, that a tap at their centre would reach (the
// bombs large groups leave, the charged skill's bottle), in the board's order.
std::vector<PropTap> propTaps(World& world, GameManager& gm);

}  // namespace wex::app
