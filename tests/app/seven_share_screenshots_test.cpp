// Pictures of the seven-day withdraw pop-up and the dividend-gem pop-up at 750 x 1334, opened from
// the main screen and drawn as the window draws them, for a person to look at: written only when
// WEX_SHELL_SHOTS names a folder (skipped otherwise).
//   WEX_SHELL_SHOTS=/tmp/shots build/dev/tests/test_app --gtest_filter='SevenShareScreenshots*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/main_scene_boot.h"
#include "bridge/game_clock.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/progress/progress_links.h"
#include "gameplay/progress/time_clock.h"
#include "gameplay/progress/time_mgr.h"
#include "platform/input/screen.h"
#include "platform/storage/record_store.h"
#include "platform/storage/temp_dir.h"
#include "screens/hud/game_panel.h"
#include "screens/main/main_panel.h"
#include "wallet/seven/seven_withdraw_data_mgr.h"
#include "wallet/seven/seven_withdraw_panel.h"
#include "wallet/sharered/share_red_data_manger.h"
#include "screenshot_run.h"

using namespace wex;
using namespace wex::app;

namespace {

TEST(SevenShareScreenshots, TheSevenDayAndTheDividendGemPopUps) {
    const char* dir = screenshotFolder("WEX_SHELL_SHOTS");
    if (!dir) GTEST_SKIP() << "WEX_SHELL_SHOTS is not set";
    GameTime::GameClock::ServerBaseUrl = "http://127.0.0.1:9";
    ProgressLinks::Reset();
    TimeClock::Reset();
    TimeMgr::Instance().Reset();
    SevenWithdrawDataMgr::Depose();
    ShareRedDataManger::Depose();
    test::TempDir data;
    {
        RecordStore store(data.path());
        GameData saved;
        saved.UnlockLevel = 12;
        saved.FristJoinGame = false;
        saved.levelStar.assign(12, 2);
        store.Save(DataManager::GameDataPath, saved);
    }
    {
        ScreenshotRun run(dir, {.seed = 2, .dataDir = data.path()});
        World& world = run.world;
        world.runFor(3);
        GamePanel* hud = UIManager::Instance().GetBase<GamePanel>();
        ASSERT_TRUE(hud && hud->nextBtn);
        hud->nextBtn->onClick().invoke();
        // The day's sign-in pop-up opens by itself a moment after the main screen: closed first.
        world.runFor(2);
        UIManager::Instance().HideAllPopUp();
        world.runFor(0.5);
        auto shoot = [&](const std::string& name) { ASSERT_TRUE(run.shoot(name)) << name; };
        MainPanel* main = UIManager::Instance().GetBase<MainPanel>();
        ASSERT_NE(main, nullptr);
        SevenWithdrawDataMgr::Instance().AddTaskData(2, SevenTaskType::LevelPassed);
        main->dayCashBtn->onClick().invoke();
        world.runFor(1.5);
        shoot("seven_day.png");
        UIManager::Instance().Hide<SevenWithdrawPanel>();
        world.runFor(0.5);
        ShareRedDataManger::Instance().AddDiamonds(1, 3);
        ShareRedDataManger::Instance().AddDiamonds(4, 1);
        main->shareRedBtn->onClick().invoke();
        world.runFor(1);
        shoot("share_red.png");
    }
    SevenWithdrawDataMgr::Depose();
    ShareRedDataManger::Depose();
    ProgressLinks::Reset();
    TimeClock::Reset();
    TimeMgr::Instance().Reset();
    GameTime::GameClock::Reset();
}

}  // namespace
