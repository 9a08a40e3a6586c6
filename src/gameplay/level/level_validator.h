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
// terrain; placed pieces of built kinds with their identity fields; only built kinds anywhere.
#include <filesystem>
#include <string>
#include <vector>

#include "gameplay/pieces/ball_kinds.h"
#include "platform/assets/template.h"

namespace wex {

// The HUD's target row holds this many slots; a level may not have more targets.
inline constexpr int kHudTargetSlots = 4;

struct LevelIssue {
    std::string file;     // "Level/Level7.json"
    std::string field;    // "LevelSetting.downRangs[1].batch", "AllBall/Ball3", ...
    std::string message;

    std::string text() const { return file + ": " + field + ": " + message; }
};

struct LevelRules {
    int targetSlots = kHudTargetSlots;
    // The piece kinds whose behaviour exists; a template using any other kind cannot be played yet.
    std::vector<BallType> builtKinds{BallType::ColorBall};
};

std::vector<LevelIssue> validateLevel(const Template& t, const LevelRules& rules = {});

// Stages a level can reach: the first, plus one per placed piece that advances the stage when it
// goes (a hard candy marked NextStep, a furnace).
int reachableStages(const TemplateNode& root);

// Whether the StarScore sheet has a row (column "ID") for every template number in first..last.
struct StarScoreCheck {
    bool sheetFound = false;
    std::vector<LevelIssue> issues;
};
StarScoreCheck checkStarScoreRows(const std::filesystem::path& sheet, int first, int last);

}  // namespace wex
