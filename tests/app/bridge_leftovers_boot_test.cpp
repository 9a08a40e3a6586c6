// What the real boot gives the bridge's smaller pieces: the run-state listener that follows the
// app's focus, and the game clock behind the date helpers' timers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/main_scene_boot.h"
#include "bridge/game_clock.h"
#include "bridge/listen_game_run_state.h"
#include "foundation/core/prefs_extension.h"
#include "foundation/core/time_extension.h"
#include "gameplay/progress/progress_links.h"
#include "gameplay/progress/time_clock.h"
#include "gameplay/progress/time_mgr.h"

using namespace wex;
using namespace wex::app;

namespace {

// Boots MainSceneBoot over a bare World in each test, then checks the run-state flag against focus
// changes and the date timers against the game clock. The flag, the clock and the progress links
// are static, so the fixture resets them before and after each test. The boot is local to the test
// body and is gone before that cleanup.
class BridgeBootTest : public ::testing::Test {
protected:
    BridgeBootTest() : dir_(makeDir()) {
        GameTime::GameClock::ServerBaseUrl = "";
        ProgressLinks::Reset();
        TimeClock::Reset();
        TimeMgr::Instance().Reset();
        ListenGameRunState::GameStatue_RunForward.set(true);
    }
    ~BridgeBootTest() override {
        ProgressLinks::Reset();
        TimeClock::Reset();
        TimeMgr::Instance().Reset();
        GameTime::GameClock::Reset();
        ListenGameRunState::GameStatue_RunForward.set(true);
        // Passing an error code makes a failed delete return quietly; the throwing overload could
        // end the process from inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Only builds a name; process id and counter keep runs apart, so the first two fixtures of
    // process 4242 end in _4242_1 and _4242_2.
    static std::filesystem::path makeDir() {
        static int n = 0;
        return std::filesystem::temp_directory_path() /
               ("wex_bridge_boot_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
    }
    std::filesystem::path dir_;
    World world;
};

TEST_F(BridgeBootTest, TheRunStateFlagFollowsTheAppsFocus) {
    MainSceneBoot boot(world, {.dataDir = dir_});
    world.tick();
    ListenGameRunState* listener = ListenGameRunState::Find(world);
    ASSERT_NE(listener, nullptr) << "the boot makes the listener";
    EXPECT_EQ(listener->gameObject().name(), ListenGameRunState::kObjectName);
    std::vector<bool> seen;
    auto watch = ListenGameRunState::GameStatue_RunForward.subscribe([&](bool v) { seen.push_back(v); });
    boot.onFocusLost();
    EXPECT_FALSE(ListenGameRunState::GameStatue_RunForward.value());
    boot.onFocusGained();
    EXPECT_TRUE(ListenGameRunState::GameStatue_RunForward.value());
    // Subscribing delivers the current value at once, so the list opens with true before the focus
    // changes add false and true.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(&ListenGameRunState::AutoInit(world), listener) << "one listener per app";
}

TEST_F(BridgeBootTest, TheDateTimersCountOnTheGameClock) {
    MainSceneBoot boot(world, {.dataDir = dir_});
    world.tick();
    EXPECT_EQ(TimeExtension::GetTime("gift", 30), -30);
    EXPECT_EQ(PrefsExtension::GetPrefsString(TimeExtension::TimeKey("gift")),
              TimeExtension::DateTimeToString(GameTime::GameClock::NowTime()));
    world.runFor(2.0);
    // The result is elapsed time minus the duration: about 2 - 30 = -28, and the bounds accept
    // anything under four seconds elapsed.
    int left = TimeExtension::GetTime("gift", 30);
    EXPECT_LT(left, -26);
    EXPECT_GE(left, -30);
}

}  // namespace
