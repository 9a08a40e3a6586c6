#pragma once
// HudLevel: what the HUD reads and calls of the running level. InstallScreens binds it to the
// level engine when the main scene boots; until then (and for a field left empty) the HUD shows
// nothing for that part and calls nothing. The counters are reached through functions because
// the engine is a scene object: the panel asks for them when it starts, in the scene it lives in.
//
// TargetCounts is the form of the remaining-targets map the level engine raises with
// MEventType::PassConditon (the engine's own type): piece key to remaining count, in the level's
// target order, so the k-th entry belongs to target slot k.
#include <array>
#include <functional>
#include "foundation/core/link_census.h"
#include <optional>
#include <string>
#include <vector>

#include "gameplay/level/keyed_list.h"
#include "gameplay/level/level_setting.h"
#include "platform/core/math.h"
#include "platform/core/observable.h"
#include "platform/scene/transform.h"

using TargetCounts = wex::TargetCounts;

struct HudLevel {
    std::function<wex::ObservableValue<int>*()> RemainingSteps;
    std::function<wex::ObservableValue<int>*()> LevelScore;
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

    // ---- the props, the energy bar and the buttons that leave the level
    std::function<wex::ObservableValue<int>*()> EliminatPower;
    std::function<wex::ObservableValue<int>*()> DiamondSub;
    // The meteor strike's area clear at a board point.
    std::function<void(wex::Vec2)> MeteorBombing;
    // The colour sort: regroups the board's colour balls by colour.
    std::function<void(bool)> AdjacentPos;
    std::function<void()> DestoryLevel;
    std::function<void(int)> SetCurrentLevel;
    // A random on-screen board position (GameManager.RomdRangBallPos).
    std::function<wex::Vec3()> RomdRangBallPos;
    // Takes a magic bottle that landed on the board: under allBallParent, into magicBottles.
    std::function<void(wex::Transform&)> AdoptMagicBottle;

    // Every link above, for the boot census (app/boot_census.h): list a new link here too.
    void census(wex::LinkCensus& c) const {
        WEX_LINK(c, RemainingSteps);
        WEX_LINK(c, LevelScore);
        WEX_LINK(c, OverGame);
        WEX_LINK(c, SkipRewardTime);
        WEX_LINK(c, CurrentLevel);
        WEX_LINK(c, UnlockLevel);
        WEX_LINK(c, targets);
        WEX_LINK(c, GetStarPro);
        WEX_LINK(c, starScores);
        WEX_LINK(c, EliminatPower);
        WEX_LINK(c, DiamondSub);
        WEX_LINK(c, MeteorBombing);
        WEX_LINK(c, AdjacentPos);
        WEX_LINK(c, DestoryLevel);
        WEX_LINK(c, SetCurrentLevel);
        WEX_LINK(c, RomdRangBallPos);
        WEX_LINK(c, AdoptMagicBottle);
    }
};
