#pragma once
// What a level template may do with each piece kind, as the level checks need it: which kinds
// the game plays, which component carries a kind on a placed piece, which colours a kind takes,
// which target keys a piece of a kind can bring to the board (a chocolate ends as its last
// layer, an ice ball and a candy coat free a colour ball, a corn kernel pops into popcorn, an
// iced ball counts the sugar key) and which keys no piece ever counts down.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/pieces/ball_kinds.h"

namespace wex {

// The kinds whose game code exists: colour balls, every special piece and the goal-line piece.
std::vector<BallType> playableKinds();

// The kinds a placed piece's component may carry: most components are named after their kind;
// "Corn" carries CornKernel or PopCorn, "DyeBottle" Dye, "SodaBall" Soda. Nothing for any
// other component.
std::vector<BallType> kindsOfComponent(std::string_view componentType);

// Whether a piece of this kind may have this colour (or layer): a playable colour for the
// coloured kinds, Coat2, Coat or Default for a chocolate, Default for the rest.
bool colourFitsKind(BallType kind, SortType colour);

// The piece keys a piece of (kind, colour) can bring while it is on the board or when it leaves.
std::vector<std::string> keysBroughtBy(BallType kind, SortType colour);

// Whether clearing some piece ever counts the target (kind, colour) down. A soda can, an ice ball
// and a corn kernel count nothing; a chocolate counts only its last layer.
bool targetIsCounted(BallType kind, SortType colour);

// Whether the kind can be dropped as a special piece (it has a pool template to spawn).
bool droppable(BallType kind);

// The layer counts a spawn entry may hand a piece (its Gern), or nothing when the kind takes
// none: a sugar cube shows one of three layer sprites, an ice ball one of three.
std::optional<std::pair<int, int>> layerRange(BallType kind);

}  // namespace wex
