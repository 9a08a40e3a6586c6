// The built program's level runs: one outcome line on stdout, the player's own records left
// alone, and a tap log written by one run replayed by another to the same outcome.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "platform/storage/temp_dir.h"
#include "program_fixture.h"

namespace {

class AutoplayProgram : public ProgramTest {};

TEST_F(AutoplayProgram, PrintsOneLineAndLeavesThePlayersRecordsAlone) {
    std::string out;
    ASSERT_EQ(run("--headless --level 2 --autoplay --seed 4 --frames 200", out), 0);
    EXPECT_EQ(out.rfind("{\"level\":2,\"seed\":4,\"won\":", 0), 0u) << out;
    EXPECT_EQ(out.find('\n'), out.size() - 1) << "exactly one line: " << out;
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "xdg" / "wexaloo"))
        << "no records in the player's folder";
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / ".local"));
}

TEST_F(AutoplayProgram, ARecordedLogReplaysToTheSameOutcome) {
    std::string recorded, replayed;
    ASSERT_EQ(run("--headless --level 4 --autoplay --seed 8 --frames 700 --record-taps " + path("taps.txt"),
                  recorded),
              0);
    ASSERT_TRUE(std::filesystem::exists(path("taps.txt")));
    ASSERT_EQ(run("--headless --level 4 --seed 8 --frames 700 --taps " + path("taps.txt"), replayed), 0);
    EXPECT_EQ(replayed, recorded);
    EXPECT_NE(recorded.find("\"steps_used\":"), std::string::npos);
}

// The run goes on after its outcome for a picture of how the level ends (its pop-ups, not the last
// clear): the outcome line stays the run's own.
TEST_F(AutoplayProgram, FramesAfterTheEndLeaveTheOutcomeAlone) {
    std::string atEnd, later;
    ASSERT_EQ(run("--headless --level 1 --autoplay --seed 3 --screenshot " + path("end.png"), atEnd), 0);
    ASSERT_EQ(run("--headless --level 1 --autoplay --seed 3 --end-frames 240 --screenshot " + path("later.png"), later),
              0);
    EXPECT_EQ(later, atEnd);
    EXPECT_NE(atEnd.find("\"won\":true"), std::string::npos) << atEnd;
    std::ifstream a(path("end.png"), std::ios::binary), b(path("later.png"), std::ios::binary);
    const std::string endShot((std::istreambuf_iterator<char>(a)), {}), laterShot((std::istreambuf_iterator<char>(b)), {});
    ASSERT_FALSE(endShot.empty());
    ASSERT_FALSE(laterShot.empty());
    EXPECT_NE(endShot, laterShot) << "the run stopped at its outcome all the same";
}

// Past level 5 a fresh player's first level opens the daily pop-ups: the sign-in, then the piggy
// bank (with the cash bubble's pop-up opening over it), whose close replays the level start banner
// under the game's input mask. The bot closes the top pop-up first and waits out the banner,
// then plays the level on (these runs were lost after a step or two).
// The step budget the shipped level file gives (its LevelSetting's RemainingSteps).
int stepBudgetOf(int level) {
    std::ifstream in(std::filesystem::path(WEX_ASSETS_DIR) / "Level" / ("Level" + std::to_string(level) + ".json"));
    const nlohmann::json t = nlohmann::json::parse(in, nullptr, false);
    for (const auto& c : t.value("components", nlohmann::json::array()))
        if (c.value("type", "") == "LevelSetting") return c["fields"].value("RemainingSteps", -1);
    return -1;
}

TEST_F(AutoplayProgram, TheBotPlaysOnThroughTheDailyPopUps) {
    for (const char* run_ : {"--level 53 --seed 1", "--level 42 --seed 1"}) {
        SCOPED_TRACE(run_);
        std::string out;
        ASSERT_EQ(run(std::string("--headless --autoplay ") + run_, out), 0);
        const auto o = nlohmann::json::parse(out, nullptr, false);
        ASSERT_FALSE(o.is_discarded()) << out;
        // Not called lost under a pop-up after a step or two: won, or every step of the level spent.
        EXPECT_TRUE(o.value("won", false) || o.value("steps_used", 0) == stepBudgetOf(o.value("level", 0))) << out;
    }
}

TEST_F(AutoplayProgram, ABrokenLogIsRefused) {
    wex::test::TempDir logs;
    const auto log = logs.write("bad.txt", "12 1.0\n");
    std::string out;
    EXPECT_EQ(run("--headless --level 2 --taps " + log.string(), out), 1);
    EXPECT_TRUE(out.empty()) << out;
}

// WEX_ASSETS moves every shipped file, levels included; a level whose template cannot be read
// is reported as not loaded, never as lost, and the run fails.
TEST_F(AutoplayProgram, ALevelThatCannotLoadIsReportedAsSuchFromTheAssetsSetting) {
    const auto assets = dir_.path() / "assets";
    std::filesystem::copy(WEX_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    { std::ofstream(assets / "Level" / "Level2.json", std::ios::trunc) << "{ broken"; }
    std::string out;
    EXPECT_EQ(run("--headless --level 2 --autoplay --seed 4 --frames 200", out, "WEX_ASSETS=" + assets.string()), 1);
    EXPECT_NE(out.find("\"error\":\"level did not load\""), std::string::npos) << out;
    EXPECT_EQ(out.find("\"won\":true"), std::string::npos) << out;
    std::string fine;
    EXPECT_EQ(run("--headless --level 3 --autoplay --seed 4 --frames 200", fine, "WEX_ASSETS=" + assets.string()), 0);
    EXPECT_EQ(fine.find("error"), std::string::npos) << fine;
}

// The records store's writes fail as a full disk part of the way through a level, from the
// very first save (the level's own load included), or until the end: the level is played to the
// same outcome and, once writes work again, every record is what a run without faults leaves.
TEST_F(AutoplayProgram, SavesFailingPartWayLoseNothingOnceWritesWorkAgain) {
    const std::string play = "--headless --level 3 --autoplay --seed 5 --frames 500 --data-dir ";
    std::string clean;
    ASSERT_EQ(run(play + path("clean"), clean), 0);
    auto expected = recordsIn(path("clean"));
    ASSERT_TRUE(expected.count("PlayerData_NoMain"));
    struct Case {
        const char* faults;
        bool heals;  // false: writes fail until the program ends
    };
    int n = 0;
    for (const Case& c : {Case{"2:15", true}, Case{"0:5", true}, Case{"1", false}}) {
        SCOPED_TRACE(c.faults);
        std::string faulty;
        const std::string dir = path("faulty-" + std::to_string(n++));
        ASSERT_EQ(run(play + dir, faulty, std::string("WEX_RECORDS_FAIL_WRITES=") + c.faults), 0);
        EXPECT_EQ(faulty, clean) << "the failing saves changed the play";
        if (c.heals) {
            EXPECT_EQ(recordsIn(dir), expected);
        }
    }
}

}  // namespace
