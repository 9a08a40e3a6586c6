// Pictures of the capsule machine, its tumble, its prize pop-up, its address form and its help at
// 750 x 1334, drawn as the window draws them,
// for a person to look at: written only when WEX_ACTIVITY_SHOTS names a folder (skipped otherwise).
//   WEX_ACTIVITY_SHOTS=/tmp/shots build/dev/tests/test_app --gtest_filter='ActivityScreenshots*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "activities/twisted/twisted_data.h"
#include "activities/twisted/twisted_popups.h"
#include "activities/twisted/twisted_ui.h"
#include "app/main_scene_boot.h"
#include "bridge/game_clock.h"
#include "foundation/config/config_mgr.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/progress/progress_links.h"
#include "gameplay/progress/time_clock.h"
#include "gameplay/progress/time_mgr.h"
#include "platform/input/screen.h"
#include "platform/storage/temp_dir.h"
#include "screenshot_run.h"

using namespace wex;
using namespace wex::app;

namespace {

// Boots the main scene, opens the capsule machine with planted progress and shoots five pictures
// while playing one draw through, then the address form and the help. The pictures follow one
// another in a single world, so each depends on the pop-ups and waits before it. Process-wide
// state is reset on both sides of the run.
TEST(ActivityScreenshots, TheCapsuleMachine) {
    const char* dir = screenshotFolder("WEX_ACTIVITY_SHOTS");
    if (!dir) GTEST_SKIP() << "WEX_ACTIVITY_SHOTS is not set";
    GameTime::GameClock::ServerBaseUrl = "http://127.0.0.1:9";
    ProgressLinks::Reset();
    TimeClock::Reset();
    TimeMgr::Instance().Reset();
    TwistedData::Depose();
    test::TempDir data;
    {
        ScreenshotRun run(dir, {.seed = 2, .dataDir = data.path()});
        World& world = run.world;
        world.runFor(3);
        // A failed ASSERT_TRUE returns only from this lambda, so the remaining pictures are still
        // attempted.
        auto shoot = [&](const std::string& name) { ASSERT_TRUE(run.shoot(name)) << name; };
        // Planted before the pop-up opens, so that the machine is first shown with these values.
        TwistedData::Instance().data.debrisIPhone = 37;
        TwistedData::Instance().data.redPro = 45;
        UIManager::Instance().ShowPopUp<TwistedUI>("");
        world.runFor(0.5);
        shoot("twisted.png");
        TwistedUI* machine = UIManager::Instance().GetBase<TwistedUI>();
        machine->OnTweist();
        // The waits choose the moment: 0.8 s catches the capsules in motion, and 2.5 s more leaves
        // time for the prize pop-up.
        world.runFor(0.8);
        shoot("twisted_tumbling.png");
        world.runFor(2.5);
        shoot("twisted_prize.png");
        if (auto* prize = UIManager::Instance().GetBase<AcquireTwistedUI>()) prize->OnGet();
        world.runFor(0.5);
        UIManager::Instance().ShowPopUp<UserAddressUI>("");
        world.runFor(0.5);
        shoot("twisted_address.png");
        UIManager::Instance().Hide<UserAddressUI>();
        UIManager::Instance().ShowPopUp<TwistedQaustionUI>("");
        world.runFor(0.5);
        shoot("twisted_help.png");
    }
    // The run has gone out of scope here, so its world is torn down before the singletons are
    // reset for later tests.
    TwistedData::Depose();
    ProgressLinks::Reset();
    TimeClock::Reset();
    TimeMgr::Instance().Reset();
    GameTime::GameClock::Reset();
}

}  // namespace
