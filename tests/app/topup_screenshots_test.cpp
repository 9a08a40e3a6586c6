// Pictures of the purchase, top-up and reward pop-ups, the HUD's envelope bubbles and flying
// envelope and the main screen's envelope sources at 750 x 1334, drawn as the window draws them, for
// a person to look at: written only when WEX_TOPUP_SHOTS names a folder (skipped otherwise).
//   WEX_TOPUP_SHOTS=/tmp/shots build/dev/tests/test_app --gtest_filter='TopUpScreenshots*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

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
#include "screens/popups/add_pop.h"
#include "screens/popups/buy_pop.h"
#include "screens/popups/reward_pop.h"
#include "screenshot_run.h"

using namespace wex;
using namespace wex::app;

namespace {

// Walks one prepared save through the HUD, the three pop-ups and the main screen, and writes a
// picture at each stop. Pop-ups are opened and clicked through their objects instead of by screen
// taps, with game time run in between so that each has settled. The stops build on each other: the
// reward picture needs the diamond video started just before it, and the last two need the HUD's
// next button pressed.
TEST(TopUpScreenshots, ThePopUpsAndTheEnvelopeSources) {
    const char* dir = screenshotFolder("WEX_TOPUP_SHOTS");
    if (!dir) GTEST_SKIP() << "WEX_TOPUP_SHOTS is not set";
    GameTime::GameClock::ServerBaseUrl = "http://127.0.0.1:9";
    // These objects are shared by the whole process, so they are reset before the run and again
    // after it, keeping other tests' state out and this one's from leaking.
    ProgressLinks::Reset();
    TimeClock::Reset();
    TimeMgr::Instance().Reset();
    test::TempDir data;
    {
        // The store lives in its own scope and is gone before the run opens the same folder.
        RecordStore store(data.path());
        GameData saved;
        saved.UnlockLevel = 8;
        saved.FristJoinGame = false;
        // With no meteor in stock, LiuxingBombUI opens the purchase pop-up that is photographed
        // below.
        saved.addBombN = 0;
        saved.Love = 0;
        store.Save(DataManager::GameDataPath, saved);
    }
    {
        ScreenshotRun run(dir, {.seed = 2, .dataDir = data.path()});
        World& world = run.world;
        world.runFor(9);
        // The ASSERT leaves only this lambda, so a picture that fails is reported and the later
        // ones are still taken.
        auto shoot = [&](const std::string& name) { ASSERT_TRUE(run.shoot(name)) << name; };
        UIManager& ui = UIManager::Instance();
        GamePanel* hud = ui.GetBase<GamePanel>();
        ASSERT_NE(hud, nullptr);
        shoot("hud_envelopes.png");
        hud->LiuxingBombUI();
        world.runFor(0.5);
        shoot("buy_pop.png");
        ui.GetBase<BuyPop>()->Hide();
        ui.Show<AddPop>(UIType::PopUp, AddEumn::Diamond);
        world.runFor(0.5);
        shoot("add_pop_diamond.png");
        ui.GetBase<AddPop>()->DiamondBtn->onClick().invoke();
        world.runFor(0.5);
        shoot("reward_pop.png");
        ui.GetBase<RewardPop>()->Hide();
        world.runFor(0.5);
        hud->nextBtn->onClick().invoke();
        world.runFor(1);
        ui.Show<AddPop>(UIType::PopUp, AddEumn::Love);
        world.runFor(1);
        shoot("add_pop_love.png");
        ui.GetBase<AddPop>()->Hide();
        world.runFor(10);
        shoot("main_envelopes.png");
    }
    ProgressLinks::Reset();
    TimeClock::Reset();
    TimeMgr::Instance().Reset();
    GameTime::GameClock::Reset();
}

}  // namespace
