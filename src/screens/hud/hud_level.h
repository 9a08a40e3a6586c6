#pragma once
// HudLevel: what the HUD reads and calls of the running level. The level engine binds it once
// when it starts, as it installs UIRoot::onStarted; until then (and for a field it leaves empty)
// the HUD shows nothing for that part and calls nothing.
//
// TargetCounts is the form of the remaining-targets map the level engine raises with
// MEventType::PassConditon: piece key to remaining count, in the level's target order, so the
// k-th entry belongs to target slot k.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/level/level_setting.h"
#include "platform/core/observable.h"

using TargetCounts = std::vector<std::pair<std::string, int>>;

struct HudLevel {
    wex::ObservableValue<int>* RemainingSteps = nullptr;
    wex::ObservableValue<int>* LevelScore = nullptr;
    std::function<bool()> OverGame;
    std::function<void()> SkipRewardTime;
    std::function<int()> CurrentLevel;
    std::function<int()> UnlockLevel;
    // The loaded level's targets, or null while no level is loaded.
    std::function<const std::vector<wex::ClearanceCondition>*()> targets;
    // The star-bar fill of a score (TableMgr.GetStarPro), and the level's one-, two- and
    // three-star scores (its StarScore row), none while no row is loaded.
    std::function<float(int)> GetStarPro;
    std::function<std::optional<std::array<int, 3>>()> starScores;
};
