// The monkey on the real boot: it taps widgets and the board, counts what it sees, tells the
// game's dead ends apart by kind and gets out of them; the program prints the same report line for
// the same seed.
#include <gtest/gtest.h>

#include "screens/main/main_panel.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/main_scene_boot.h"
#include "app/monkey.h"
#include "app/options.h"
#include "bridge/game_clock.h"
#include "foundation/ui/ui_manager.h"
#include "foundation/ui/ui_root.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/progress/progress_links.h"
#include "gameplay/progress/time_clock.h"
#include "gameplay/progress/time_mgr.h"
#include "platform/core/log.h"
#include "platform/storage/temp_dir.h"
#include "program_fixture.h"

using namespace wex;
using namespace wex::app;

namespace {

class MonkeyTest : public ::testing::Test {
protected:
    MonkeyTest() {
        GameTime::GameClock::ServerBaseUrl = "http://127.0.0.1:9";
        resetProgress();
    }
    ~MonkeyTest() override {
        resetProgress();
        GameTime::GameClock::Reset();
    }
    static void resetProgress() {
        ProgressLinks::Reset();
        TimeClock::Reset();
        TimeMgr::Instance().Reset();
    }

    test::TempDir dir_;
    World world;
};

// A dead end made on purpose, and the kind the monkey must give it.
struct DeadEnd {
    const char* kind;
    std::function<void(GameManager&)> make;
};

TEST_F(MonkeyTest, ADeadEndIsReportedWithItsKindAfterTwentySecondsAndTheRunGoesOn) {
    // Each with the input blocked too, so no tap of the monkey can lead out of it by another road.
    const auto blockInput = [] { UIManager::Instance().root->ShowMask(); };
    const std::vector<DeadEnd> cases{
        // The win's hand-over never comes: the level is over and nothing is pending.
        {Monkey::kLockLevelOverIdle,
         [&](GameManager& gm) {
             gm.CanReward = false;
             gm.PassGame();
             blockInput();
         }},
        // Input is blocked for good while the level runs.
        {Monkey::kLockLevelStuck, [&](GameManager&) { blockInput(); }},
        // The level is gone and nothing replaces it.
        {Monkey::kLockNoLevel,
         [&](GameManager& gm) {
             gm.DestoryLevel();
             blockInput();
         }},
    };
    MainSceneBoot boot(world, {.seed = 3, .dataDir = dir_.path(), .tutorial = false});
    Monkey monkey(world, {.seed = 3});
    world.runFor(4.0);  // the first frame opens the level, its start banner ends
    for (const DeadEnd& c : cases) {
        SCOPED_TRACE(c.kind);
        GameManager& gm = GameManager::Instance();
        // A level that plays, its start banner over (the monkey's own taps may have left it).
        for (int tries = 0; tries < 5 && (!gm.level || gm.OverGame || UIManager::Instance().root->IsMaskShown());
             ++tries) {
            if (!gm.level) gm.LoadLevel();
            world.runFor(4.0);
        }
        // No panel the monkey's own taps opened (the pause, the main screen) is left over the level.
        UIManager::Instance().HideAllPopUp();
        if (UIManager::Instance().GetBase<MainPanel>()) UIManager::Instance().Hide<MainPanel>();
        ASSERT_TRUE(gm.level);
        const std::size_t before = monkey.report().softLocks.size();
        const int started = monkey.report().levelsStarted;
        c.make(gm);
        world.runFor(Monkey::kLockSeconds - 1);
        EXPECT_EQ(monkey.report().softLocks.size(), before) << "not before 20 s of game time";
        world.runFor(1.5);
        ASSERT_EQ(monkey.report().softLocks.size(), before + 1) << monkey.report().jsonLine();
        EXPECT_EQ(monkey.report().softLocks.back().kind, c.kind);
        EXPECT_EQ(monkey.report().levelsStarted, started + 1) << "it started the level again";
    }
    EXPECT_GT(monkey.report().buttonTaps, 0);
    EXPECT_GT(monkey.report().boardTaps, 0);
    EXPECT_FALSE(monkey.report().clean());
}

TEST_F(MonkeyTest, ErrorLinesAreCountedAndTheFirstTextsKept) {
    Monkey monkey(world, {.seed = 1});
    for (int i = 0; i < 7; ++i) log::error("broken {}", i);
    log::warning("only a warning");
    EXPECT_EQ(monkey.report().errorLines, 7);
    ASSERT_EQ(monkey.report().errors.size(), MonkeyReport::kErrorTextsKept);
    EXPECT_EQ(monkey.report().errors.front(), "broken 0");
    EXPECT_FALSE(monkey.report().clean());
}

TEST_F(MonkeyTest, AFrameWithNothingDrawnIsABlankFrame) {
    MainSceneBoot boot(world, {.seed = 3, .dataDir = dir_.path(), .tutorial = false});
    Monkey monkey(world, {.seed = 3});
    world.runFor(1.0);
    EXPECT_EQ(monkey.report().blankFrames, 0);
    const auto roots = world.roots();
    for (const auto& root : roots) root->SetActive(false);
    world.runFrames(3);
    EXPECT_EQ(monkey.report().blankFrames, 3);
}

// ---------------------------------------------------------------- the program

class MonkeyProgram : public ProgramTest {};

TEST_F(MonkeyProgram, ASeedPrintsTheSameReportLineAgainAndTheExitCodeFollowsIt) {
    std::string first, second;
    // On the sanitised build a sanitizer's report ends the program with another exit code.
    const int code = run("--headless --monkey --seed 4 --frames 900", first);
    ASSERT_TRUE(code == 0 || code == kMonkeyFoundFaults) << "exit code " << code << "\n" << errorTail();
    ASSERT_EQ(run("--headless --monkey --seed 4 --frames 900", second), code) << errorTail();
    EXPECT_EQ(first, second);
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.back(), '\n');
    EXPECT_EQ(first.find('\n'), first.size() - 1) << "one line";
    const nlohmann::json j = nlohmann::json::parse(first);
    EXPECT_EQ(j["seed"], 4);
    EXPECT_EQ(j["frames"], 900);
    EXPECT_GE(j["levels_started"].get<int>(), 1);
    EXPECT_GT(j["button_taps"].get<int>() + j["board_taps"].get<int>(), 30);
    EXPECT_NE(std::find(j["panels"].begin(), j["panels"].end(), "GamePanel"), j["panels"].end());
    const bool clean = j["error_lines"] == 0 && j["soft_locks"].empty() && j["blank_frames"] == 0;
    EXPECT_EQ(code, clean ? 0 : kMonkeyFoundFaults) << first;
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "xdg")) << "a monkey run keeps its records in a folder of its own";
}

TEST_F(MonkeyProgram, TheMonkeyPlaysNoLevelOfABotOrALog) {
    std::string out;
    EXPECT_EQ(run("--headless --monkey --autoplay --level 2", out), 2);
    EXPECT_EQ(run("--monkey --demo", out), 2);
}

}  // namespace
