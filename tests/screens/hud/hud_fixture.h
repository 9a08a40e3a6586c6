#pragma once
// A main-scene world with the real HUD template: the shipped UI root, pools and cameras, and a
// running level made of plain values bound through GamePanel::level. The level starts with
// 20 steps and the targets given to showHud().
#include <vector>

#include "bridge/bridge_links.h"

#include "gameplay/effects/fly_fixture.h"
#include "screens/hud/game_panel.h"
#include "screens/hud/hud_components.h"
#include "screens/popups/no_step_pop.h"

namespace hud_test {

using wex::BallType;
using wex::ClearanceCondition;
using wex::SortType;

class HudFixture : public fly_test::FlyFixture {
protected:
    HudFixture() {
        registerHudComponents();
        HudLevel& l = GamePanel::level;
        l.RemainingSteps = [this] { return &steps; };
        l.LevelScore = [this] { return &score; };
        l.OverGame = [this] { return over; };
        l.SkipRewardTime = [this] { ++skips; };
        l.CurrentLevel = [this] { return currentLevel; };
        l.UnlockLevel = [this] { return unlockLevel; };
        l.targets = [this] { return loaded ? &targets : nullptr; };
        l.GetStarPro = [](int s) { return 0.1f + 0.56f * std::min(1.0f, static_cast<float>(s) / 3000.0f); };
        l.starScores = [] { return std::optional<std::array<int, 3>>({{1000, 2000, 3000}}); };
        // The main scene's start-up tells the bridge the level in play (the banner ad reads it).
        BridgeLinks::Get().currentLevel = [this] { return currentLevel; };
    }
    ~HudFixture() override {
        BridgeLinks::Get().currentLevel = nullptr;
        GamePanel::level = HudLevel{};
        EventManager::Instance().Claen();
    }

    // Shows the HUD as the level engine does at a level load, then lets its start hook run.
    GamePanel& showHud(std::vector<ClearanceCondition> cc) {
        targets = std::move(cc);
        loaded = true;
        UIManager::Instance().Show<GamePanel>(UIType::Fixed);
        world->tick();
        return *UIManager::Instance().GetBase<GamePanel>();
    }
    static wex::Transform& slot(GamePanel& p, int i) { return *p.PassParent->child(i); }
    static std::string slotText(GamePanel& p, int i) {
        return slot(p, i).gameObject().GetComponentInChildren<wex::Text>(true)->text();
    }
    static wex::Image& slotIcon(GamePanel& p, int i) { return slot(p, i).child(0)->gameObject().RequireComponent<wex::Image>(); }
    static wex::Image& slotComplete(GamePanel& p, int i) {
        return slot(p, i).find("complete")->gameObject().RequireComponent<wex::Image>();
    }
    bool noStepPopShown() {
        NoStepPop* pop = UIManager::Instance().GetBase<NoStepPop>();
        return pop && pop->gameObject().activeInHierarchy();
    }

    wex::ObservableValue<int> steps{20};
    wex::ObservableValue<int> score{0};
    bool over = false;
    int skips = 0;
    int currentLevel = 3;
    int unlockLevel = 3;
    bool loaded = false;
    std::vector<ClearanceCondition> targets;
};

}  // namespace hud_test
