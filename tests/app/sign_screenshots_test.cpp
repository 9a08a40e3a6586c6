// Pictures of the sign-in panel and the pig-coin award pop-up at 750 x 1334, drawn as the window
// draws them, for a person to look at: written only when WEX_SHELL_SHOTS names a folder.
//   WEX_SHELL_SHOTS=/tmp/shots build/dev/tests/test_app --gtest_filter='SignScreenshots*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "activities/sign/lottery_award_panel.h"
#include "activities/sign/sign_data_control.h"
#include "activities/sign/sign_panel.h"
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
#include "screenshot_run.h"

using namespace wex;
using namespace wex::app;

namespace {

TEST(SignScreenshots, TheSignInPanelBeforeAndAfterADayAndThePigCoins) {
    const char* dir = screenshotFolder("WEX_SHELL_SHOTS");
    if (!dir) GTEST_SKIP() << "WEX_SHELL_SHOTS is not set";
    GameTime::GameClock::ServerBaseUrl = "http://127.0.0.1:9";
    ProgressLinks::Reset();
    TimeClock::Reset();
    TimeMgr::Instance().Reset();
    SignDataControl::Depose();
    test::TempDir data;
    {
        RecordStore store(data.path());
        GameData saved;
        saved.UnlockLevel = 12;
        saved.FristJoinGame = false;
        store.Save(DataManager::GameDataPath, saved);
        SignData sign;
        sign.indexSign = 4;  // a pig-coin day, three days signed
        sign.signDay = 3;
        sign.timeLastSign = DateTime::Now().AddDays(-1);
        sign.onLineGetDic[1] = true;
        store.Save(SignDataControl::local_key, sign);
    }
    {
        ScreenshotRun run(dir, {.seed = 2, .dataDir = data.path()});
        World& world = run.world;
        world.runFor(4.5);  // the HUD's daily pop-up opens the panel
        SignPanel* panel = UIManager::Instance().GetBase<SignPanel>();
        ASSERT_TRUE(panel && panel->gameObject().activeInHierarchy());
        auto shoot = [&](const std::string& name) { ASSERT_TRUE(run.shoot(name)) << name; };
        shoot("sign_open.png");
        panel->signBtn->onClick().invoke();
        world.runFor(0.5);
        shoot("sign_pig_award.png");
        UIManager::Instance().GetBase<LotteryAwardPanel>()->okBtn->onClick().invoke();
        world.runFor(0.5);
        shoot("sign_signed.png");
    }
    SignDataControl::Depose();
    ProgressLinks::Reset();
    TimeClock::Reset();
    TimeMgr::Instance().Reset();
    GameTime::GameClock::Reset();
}

}  // namespace
