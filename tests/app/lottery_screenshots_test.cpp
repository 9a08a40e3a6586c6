// Pictures of the lottery wheel (open, mid-spin, stopped) and of the main screen's cash-draw
// widget at 750 x 1334, drawn as the window draws them, for a person to look at: written only
// when WEX_SHELL_SHOTS names a folder (skipped otherwise).
//   WEX_SHELL_SHOTS=/tmp/shots build/dev/tests/test_app --gtest_filter='LotteryScreenshots*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "activities/cat/cat_manager.h"
#include "activities/lottery/lottery_data_manger.h"
#include "activities/lottery/lottery_panel.h"
#include "activities/lottery/order_system_control.h"
#include "app/main_scene_boot.h"
#include "bridge/game_clock.h"
#include "bridge/wechat_contral.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/progress/main_tables.h"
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

// Clears state that lives in statics and singletons and so outlasts any one World. The test calls
// it on both sides of the run: before, so that earlier tests leave no trace in the pictures, and
// after, so that the next test starts clean. Levels and isShowPanel are plain statics and are set
// back by hand.
void resetManagers() {
    ProgressLinks::Reset();
    TimeClock::Reset();
    TimeMgr::Instance().Reset();
    LotteryDataManger::Depose();
    OrderSystemControl::Depose();
    OrderSystemControl::Levels = {};
    WeChatContral::Depose();
    MainTables::Reset();
    LotteryPanel::isShowPanel = false;
}

TEST(LotteryScreenshots, TheWheelMidSpinAndTheCashDrawWidget) {
    const char* dir = screenshotFolder("WEX_SHELL_SHOTS");
    if (!dir) GTEST_SKIP() << "WEX_SHELL_SHOTS is not set";
    GameTime::GameClock::ServerBaseUrl = "http://127.0.0.1:9";
    resetManagers();
    test::TempDir data;
    {
        // This block ends the store's life before the run below opens the same folder.
        RecordStore store(data.path());
        GameData saved;
        saved.UnlockLevel = 6;
        saved.FristJoinGame = false;
        // Five star entries go with UnlockLevel 6, one for each level below the unlocked one.
        saved.levelStar = {3, 2, 1, 3, 3};
        saved.TicketLevel = {8, 13, 18};
        store.Save(DataManager::GameDataPath, saved);
    }
    {
        ScreenshotRun run(dir, {.seed = 2, .dataDir = data.path()});
        World& world = run.world;
        world.runFor(3);
        GamePanel* hud = UIManager::Instance().GetBase<GamePanel>();
        ASSERT_TRUE(hud && hud->nextBtn);
        hud->nextBtn->onClick().invoke();
        world.runFor(2);
        // An ASSERT inside a lambda returns from the lambda only, so a failed picture marks the
        // test as failed but the later ones are still taken.
        auto shoot = [&](const std::string& name) { ASSERT_TRUE(run.shoot(name)) << name; };
        // The values go in after the boot, and the frames that follow give the widget time to show
        // them before the picture.
        OrderSystemControl::Instance().AddOrderLevel(1);
        LotteryDataManger::Instance().SetLoteryEcpm(150);
        world.runFrames(3);
        shoot("order_widget.png");

        LotteryDataManger::Instance().AddLotteryPaper(3);
        LotteryDataManger::Instance().AddFillPro(40);
        WeChatContral::Instance().mWexinIsLogin.set(true);
        UIManager::Instance().ShowPopUp<LotteryPanel>("");
        world.runFor(1.5);
        shoot("wheel.png");
        LotteryPanel* wheel = UIManager::Instance().GetBase<LotteryPanel>();
        ASSERT_TRUE(wheel && wheel->lottreyBtn);
        // By the runFor calls, the pictures come 1.2 s, 3.2 s and 4.7 s after this click. A change
        // to the wheel's timing means changing these waits too.
        wheel->lottreyBtn->onClick().invoke();
        world.runFor(1.2);
        shoot("wheel_spinning.png");
        world.runFor(2.0);
        shoot("wheel_stopped.png");
        world.runFor(1.5);
        shoot("wheel_prize.png");
    }
    // Runs after the block has ended the run and its World, so nothing of the scene is still using
    // the managers.
    resetManagers();
    GameTime::GameClock::Reset();
}

}  // namespace
