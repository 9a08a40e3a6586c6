// Pictures of the cat panel, the treasure box pop-up and the star-box icons at 750 x 1334, drawn
// as the window draws them, for a person to look at: written only when WEX_CAT_SHOTS names a
// folder (skipped otherwise).
//   WEX_CAT_SHOTS=/tmp/shots build/dev/tests/test_app --gtest_filter='CatTreasureScreenshots*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "activities/cat/cat_manager.h"
#include "activities/cat/cat_panel.h"
#include "activities/treasure/treasure_pop.h"
#include "app/main_scene_boot.h"
#include "bridge/game_clock.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/progress/progress_links.h"
#include "gameplay/progress/time_clock.h"
#include "gameplay/progress/time_mgr.h"
#include "platform/input/screen.h"
#include "platform/storage/record_store.h"
#include "platform/storage/temp_dir.h"
#include "screens/hud/game_panel.h"
#include "screens/main/main_panel.h"
#include "screenshot_run.h"

using namespace wex;
using namespace wex::app;

namespace {

TEST(CatTreasureScreenshots, TheCatPanelTheBoxesAndTheStarBoxIcons) {
    const char* dir = screenshotFolder("WEX_CAT_SHOTS");
    if (!dir) GTEST_SKIP() << "WEX_CAT_SHOTS is not set";
    // Points the clock's server at the loopback address, so a request for the time stays on this
    // machine.
    GameTime::GameClock::ServerBaseUrl = "http://127.0.0.1:9";
    // These objects live for the whole process, so they are cleared before the run as well as
    // after it: state left by an earlier test would show in the pictures.
    ProgressLinks::Reset();
    TimeClock::Reset();
    TimeMgr::Instance().Reset();
    CatManager::Depose();
    test::TempDir data;
    {
        // The save must be written before the run starts on the same folder. The block ends the
        // store's life first, so the two do not hold the folder together.
        RecordStore store(data.path());
        GameData saved;
        saved.UnlockLevel = 12;
        saved.FristJoinGame = false;
        saved.StarshineStar = 2;
        saved.ChallengeStar = 11;
        // Twelve entries to go with UnlockLevel 12, two stars each, 24 in all.
        saved.levelStar.assign(12, 2);
        store.Save(DataManager::GameDataPath, saved);
    }
    {
        ScreenshotRun run(dir, {.seed = 2, .dataDir = data.path()});
        World& world = run.world;
        world.runFor(4);
        // ASSERT_TRUE inside a lambda leaves only the lambda: a picture that fails marks the test
        // as failed, but the later pictures are still attempted.
        auto shoot = [&](const std::string& name) { ASSERT_TRUE(run.shoot(name)) << name; };
        shoot("hud_star_box.png");

        // A reference to the manager's own data, not a copy, so these values are in place when the
        // panel opens.
        CatData& cats = CatManager::Instance().catData;
        cats.now = {10, 57};
        cats.CatMoney = 30;
        GamePanel* hud = UIManager::Instance().GetBase<GamePanel>();
        ASSERT_TRUE(hud && hud->CatBtn);
        hud->CatBtn->onClick().invoke();
        world.runFor(1);
        shoot("cat_panel.png");
        UIManager::Instance().GetBase<CatPanel>()->ClaimTask1();
        world.runFor(1);
        shoot("cat_panel_claimed.png");
        UIManager::Instance().Hide<CatPanel>();
        world.runFor(0.5);

        UIManager::Instance().Show<TreasurePop>(UIType::PopUp, TreasureType::Starlight);
        TreasurePop* pop = UIManager::Instance().GetBase<TreasurePop>();
        // The pop-up is shown directly, without a button, so the test hands it fixed data before
        // opening the box.
        pop->RefrehData(0, 1.23f);
        pop->OpenFunTow();
        world.runFor(1.5);
        shoot("star_box_opened.png");
        UIManager::Instance().Hide<TreasurePop>();
        world.runFor(1);

        hud = UIManager::Instance().GetBase<GamePanel>();
        hud->nextBtn->onClick().invoke();
        world.runFor(2.5);
        shoot("main_star_box.png");
        // This box comes up through its real button, so no RefrehData call is made here before
        // OpenFunTow.
        UIManager::Instance().GetBase<MainPanel>()->ccBtn->onClick().invoke();
        world.runFor(1);
        shoot("challenge_box.png");
        UIManager::Instance().GetBase<TreasurePop>()->OpenFunTow();
        world.runFor(1.5);
        shoot("challenge_box_opened.png");
    }
    // Runs after the block above has destroyed the run and its world.
    CatManager::Depose();
    ProgressLinks::Reset();
    TimeClock::Reset();
    TimeMgr::Instance().Reset();
    GameTime::GameClock::Reset();
}

}  // namespace
