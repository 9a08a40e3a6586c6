#pragma once
// The HUD on the real level engine: the board fixture's world (engine, pieces, pools, record
// store in a temporary folder, scripted host, seeded random) with the shipped UI root and a main
// camera, and the screens installed as the main scene's boot installs them. The UI root's start
// opens the unlocked level, which shows the HUD.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "bridge/bridge_links.h"
#include "foundation/core/event_manager.h"
#include "foundation/ui/foundation_components.h"
#include "foundation/ui/ui_manager.h"
#include "foundation/ui/ui_root.h"
#include "gameplay/level/board_fixture.h"
#include "platform/camera/camera.h"
#include "platform/input/screen.h"
#include "platform/storage/temp_dir.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "screens/hud/game_panel.h"
#include "screens/popups/no_step_pop.h"
#include "screens/screens_boot.h"

namespace hud_test {

class EngineHudTest : public wex::testing::BoardTest {
protected:
    void SetUp() override {
        registerFoundationComponents();
        world.service<wex::Screen>().setWindowSize(750, 1334);
        world.service<wex::EventSystem>();
        BoardTest::SetUp();
        InstallScreens(world);
        // The main scene's start-up (GameManager.Init) tells the bridge the level in play.
        BridgeLinks::Get().currentLevel = [] { return wex::GameManager::Instance().CurrentLevel; };
        wex::GameObject* cam = world.createObject("Main Camera");
        cam->setTag(std::string(wex::Camera::kMainTag));
        cam->transform().setPosition(wex::Vec3{0, 0, -10});
        cam->AddComponent<wex::Camera>();
    }
    void TearDown() override {
        // The engine's way into the level outlives this world; later UI roots must not use it.
        UIRoot::onStarted = nullptr;
        BridgeLinks::Get().currentLevel = nullptr;
        GamePanel::level = HudLevel{};
        EventManager::Instance().Claen();
        BoardTest::TearDown();
    }

    // Boots the main scene's UI with `unlocked` as the highest unlocked level: the UI root starts
    // on the next frame and opens that level.
    GamePanel& bootAt(int unlocked) {
        wex::DataManager::Instance().data.UnlockLevel = unlocked;
        library().instantiateRoots(*library().load("Prefabs/UIRoot"));
        world.tick();
        GamePanel* hud = UIManager::Instance().GetBase<GamePanel>();
        if (!hud) throw wex::GameError("the level load showed no HUD");
        return *hud;
    }
    // Boots into `level` served as "Level/Level<n>" beside copies of the shipped UI and pool
    // templates.
    GamePanel& bootInto(int n, const nlohmann::json& level) {
        for (const char* folder : {"Prefabs", "Pools"})
            std::filesystem::copy(wex::testing::kShippedAssets / folder, assets_.path() / folder,
                                  std::filesystem::copy_options::recursive);
        nlohmann::json named = level;
        named["name"] = "Level" + std::to_string(n);
        assets_.write("Level/Level" + std::to_string(n) + ".json", named.dump());
        library().setRoot(assets_.path());
        return bootAt(n);
    }

    static wex::Transform& slot(GamePanel& p, int i) { return *p.PassParent->child(i); }
    static std::string slotText(GamePanel& p, int i) {
        return slot(p, i).gameObject().GetComponentInChildren<wex::Text>(true)->text();
    }
    static std::string slotIcon(GamePanel& p, int i) {
        return slot(p, i).child(0)->gameObject().RequireComponent<wex::Image>().sprite();
    }
    bool noStepPopShown() {
        NoStepPop* pop = UIManager::Instance().GetBase<NoStepPop>();
        return pop && pop->gameObject().activeInHierarchy();
    }
    wex::TableMgr& tables() { return world.service<LevelTables>().tables; }

    // The largest group of one colour on the board with at most `most` pieces, found as the idle
    // hint finds groups.
    std::vector<wex::Ref<wex::Ball>> largestGroupOf(wex::SortType colour, std::size_t most = 1000) {
        std::vector<wex::Ref<wex::Ball>> best;
        const auto balls = gm->colorBalls;
        for (const wex::Ref<wex::ColorBall>& b : balls) {
            if (!b || b->sort != colour || b->isEliminat) continue;
            gm->CanClickSameBall.clear();
            gm->CanClickCollectSameRangBall(*b.get());
            const std::size_t n = gm->CanClickSameBall.size();
            if (n > best.size() && n <= most) best = gm->CanClickSameBall;
        }
        gm->CanClickSameBall.clear();
        return best;
    }

private:
    wex::test::TempDir assets_;
};

}  // namespace hud_test
