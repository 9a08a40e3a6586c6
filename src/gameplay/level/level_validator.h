#pragma once
// Checks a level template against what the level engine relies on when it loads and refills a
// level, so that a broken template fails in a test rather than mid-game (a zero batch, a missing
// drop range or a missing stage entry would otherwise surface as a division by zero or an
// out-of-range read during play).
//
//   auto t = library.load("Level/Level7");
//   for (const LevelIssue& i : validateLevel(*t)) log::error("{}", i.text());
//
// The checks: the root is named after the file and carries a readable LevelSetting; the named
// children exist; at least one drop range, every batch >= 1; a positive weight sum with a
// drawable colour-ball entry and no entry the weighted draw can never reach; fixed supplies that
// fit the board; unique target keys and special keys; targets no more than the HUD's slots, each
// of a kind that can appear; special entries with a drop area; a downPos entry with a position
// for every stage the level can reach; terrain that holds the board; a drop area free of
// terrain, also where clustered drops scatter around it; placed pieces and props of built kinds
// with their identity fields and the fields their kind needs, each inside the board and clear of
// the terrain; only built kinds anywhere, in colours their kind takes; targets some piece counts
// down; a furnace with its chain, colour, count, label and a stage it can reach; soda cans with
// the water rig; goal-line pieces with a goal line they start clear of; a level without a first
// drop places its colour balls. A level that scrolls must
// reach below the start view, and at every height the view can follow down to, drops (which
// then start just above the view) must land inside the walls and a tile must lie in view.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/level/level_piece_rules.h"
#include "gameplay/pieces/ball_kinds.h"
#include "platform/assets/template.h"
#include "platform/core/math.h"

namespace wex {

// The HUD's target row holds this many slots; a level may not have more targets.
inline constexpr int kHudTargetSlots = 4;

struct LevelIssue {
    std::string file;     // "Level/Level7.json"
    std::string field;    // "LevelSetting.downRangs[1].batch", "AllBall/Ball3", ...
    std::string message;

    std::string text() const { return file + ": " + field + ": " + message; }
};

// The prop components a template may place under "AllBall": the red bomb (its three gear
// visuals under child 0) and the green circle bomb (its look as child 0).
inline constexpr std::string_view kPlacedBomb = "EliminatBomb";
inline constexpr std::string_view kPlacedGreenBomb = "GreenElimiat";

struct LevelRules {
    int targetSlots = kHudTargetSlots;
    // The piece kinds whose behaviour exists; a template using any other kind cannot be played yet.
    std::vector<BallType> builtKinds = playableKinds();
    // The props a template may place (component names); each initialises itself on the board.
    std::vector<std::string> builtProps{std::string(kPlacedBomb), std::string(kPlacedGreenBomb)};

    // Scene values the board checks assume (see gameLevelRules for the game's own).
    // Half size of the scatter of a clustered drop around its centre (GameManager batchx, batchy)
    // and the radius of a dropped piece: a drop centred anywhere in the drop area must land
    // inside the walls. Zero checks the drop area alone.
    Vec2 dropSpread{0, 0};
    float pieceRadius = 0;
    // The camera follow of scrolling levels: the view rests cameraOffset above the lowest colour
    // ball; IsInScerrn's half band (screen height div 200 on the design screen); once the view
    // follows, drops start this far above the band.
    float cameraOffset = 5;
    float viewBand = 6;
    float dropAboveBand = 0.5f;
};

// The rules with the game's scene values: clusters of +-1.2 x +-0.4, pieces of radius 0.37
// (0.74 at scale 0.5), the camera's offset 5 on the 750 x 1334 design screen.
LevelRules gameLevelRules();

std::vector<LevelIssue> validateLevel(const Template& t, const LevelRules& rules = {});

// Stages a level can reach: the first, plus one per piece that advances the stage when it goes
// (a hard candy marked NextStep under "AllBall", a furnace anywhere in the level).
int reachableStages(const TemplateNode& root);

// Whether the StarScore sheet has a row (column "ID") for every template number in first..last.
struct StarScoreCheck {
    bool sheetFound = false;
    std::vector<LevelIssue> issues;
};
StarScoreCheck checkStarScoreRows(const std::filesystem::path& sheet, int first, int last);

}  // namespace wex
