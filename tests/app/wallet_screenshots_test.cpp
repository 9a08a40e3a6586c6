// Pictures of the piggy-bank pop-up (a day open to withdraw, and a day already withdrawn) and of the
// dormant withdraw pop-ups at 750 x 1334, drawn as the window draws them, for a person to look at:
// written only when WEX_WALLET_SHOTS names a folder (skipped otherwise).
//   WEX_WALLET_SHOTS=/tmp/shots build/dev/tests/test_app --gtest_filter='WalletScreenshots*'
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
#include "wallet/core/red_withdraw_data.h"
#include "wallet/dormant/acquire_lucky_ui.h"
#include "wallet/dormant/miss_withdraw_ui.h"
#include "wallet/dormant/replace_ui.h"
#include "wallet/dormant/wd_sigin_ui.h"
#include "wallet/piggy/piggy_bank_data.h"
#include "wallet/piggy/piggy_bank_ui.h"
#include "wallet/piggy/piggy_links.h"
#include "screenshot_run.h"

using namespace wex;
using namespace wex::app;

namespace {

TEST(WalletScreenshots, ThePiggyBankAndTheDormantPopUps) {
    const char* dir = screenshotFolder("WEX_WALLET_SHOTS");
    if (!dir) GTEST_SKIP() << "WEX_WALLET_SHOTS is not set";
    // The loopback address keeps the clock's requests on this machine, so the pictures do not
    // depend on a real time server.
    GameTime::GameClock::ServerBaseUrl = "http://127.0.0.1:9";
    // These objects are shared by the whole process, so whatever an earlier test left in them is
    // dropped before the records below are written and read.
    ProgressLinks::Reset();
    TimeClock::Reset();
    TimeMgr::Instance().Reset();
    PiggyBankData::Depose();
    RedWithdrawData::Depose();
    test::TempDir data;
    {
        // This store lives only for the inner block: closing it finishes its writes, so the run
        // below, which opens the same folder, finds both records on disk.
        RecordStore store(data.path());
        GameData saved;
        saved.UnlockLevel = 3;
        saved.FristJoinGame = false;
        store.Save(DataManager::GameDataPath, saved);
        PigData pig;
        // A last withdrawal one day back gives the picture of a day open to withdraw.
        pig.lastWDTime = DateTime::Now() - TimeSpan::FromDays(1);
        pig.deposit = 35678;
        store.Save(PiggyBankData::pigDataKey, pig);
    }
    {
        ScreenshotRun run(dir, {.seed = 2, .dataDir = data.path()});
        World& world = run.world;
        world.runFor(3);
        // The assertion returns from the lambda only, so a picture that fails is reported by name
        // and the later ones are still taken.
        auto shoot = [&](const std::string& name) { ASSERT_TRUE(run.shoot(name)) << name; };
        UIManager& ui = UIManager::Instance();
        OpenPiggyBankUI();
        world.runFor(1);
        shoot("piggy_bank.png");
        // The live data is changed while the pop-up is still open: with the last withdrawal set to
        // now, the same window is drawn again as already withdrawn.
        PiggyBankData::Instance().pigData.lastWDTime = DateTime::Now();
        PiggyBankData::Instance().SaveData();
        world.runFor(0.2);
        shoot("piggy_bank_tomorrow.png");
        ui.Hide<PiggyBankUI>();
        world.runFor(0.5);

        ui.ShowPopUp<ReplaceUI>("").OnShwo(0.5f, nullptr, nullptr);
        world.runFor(1);
        shoot("replace.png");
        // Each pop-up is hidden before the next one opens, so that it does not stand in the
        // following picture.
        ui.Hide<ReplaceUI>();
        ui.ShowPopUp<WDSiginUI>("").OnShow(0.3f, nullptr);
        world.runFor(1);
        shoot("wd_sigin.png");
        ui.Hide<WDSiginUI>();
        ui.ShowPopUp<AcquireLuckyUI>("").OnShow(0.5f);
        world.runFor(1);
        shoot("acquire_lucky.png");
        ui.Hide<AcquireLuckyUI>();
        ui.ShowPopUp<MissWithdrawUI>("").OnShow(500, nullptr);
        world.runFor(1);
        shoot("miss_withdraw.png");
    }
    // Runs after the block above has destroyed the world, so the deposit and times set here do not
    // carry over into later tests of the same process.
    PiggyBankData::Depose();
    RedWithdrawData::Depose();
    ProgressLinks::Reset();
    TimeClock::Reset();
    TimeMgr::Instance().Reset();
    GameTime::GameClock::Reset();
}

}  // namespace
