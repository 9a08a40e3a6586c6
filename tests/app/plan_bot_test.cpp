// The built program's planning bot (--autoplay=plan): it wins a level of each kind of board (the
// goal line and the furnace among them, which the greedy bot loses), its tap log replays to the
// very same outcome line, and the copies of the game it tries taps on leave nothing behind (the
// records of its data folder are those of the replay's).
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "platform/storage/temp_dir.h"
#include "program_fixture.h"

namespace {

class PlanBotProgram : public ProgramTest {};

nlohmann::json outcomeOf(const std::string& line) {
    return nlohmann::json::parse(line, nullptr, false);
}

// Short levels, one for each kind of board; the copies play no greedy tap on (one where that is
// not enough to win), two at a time, to keep the sanitised build fast.
struct MechanicLevel {
    const char* board;
    int level;
    int seed;
    int horizon;
};

class PlanBotWins : public PlanBotProgram, public ::testing::WithParamInterface<MechanicLevel> {};

TEST_P(PlanBotWins, ALevelOfThisBoardAndItsLogReplaysToTheSameLine) {
    const MechanicLevel m = GetParam();
    const std::string taps = path("taps.txt");
    const std::string common = "--headless --level " + std::to_string(m.level) + " --seed " + std::to_string(m.seed);
    std::string planned, replayed;
    ASSERT_EQ(run(common + " --autoplay=plan --plan-jobs 2 --plan-horizon " + std::to_string(m.horizon) +
                      " --record-taps " + taps,
                  planned),
              0);
    const nlohmann::json o = outcomeOf(planned);
    ASSERT_FALSE(o.is_discarded()) << planned;
    EXPECT_TRUE(o.value("won", false)) << planned;
    EXPECT_EQ(planned.find('\n'), planned.size() - 1) << "exactly one line: " << planned;
    ASSERT_EQ(run(common + " --taps " + taps, replayed), 0);
    EXPECT_EQ(replayed, planned) << "the replayed log's outcome line";
}

INSTANTIATE_TEST_SUITE_P(Boards, PlanBotWins,
                         ::testing::Values(MechanicLevel{"Scrolling", 52, 1, 0}, MechanicLevel{"Bombs", 30, 1, 0},
                                           MechanicLevel{"SpecialPieces", 53, 1, 0}, MechanicLevel{"Water", 42, 1, 0},
                                           MechanicLevel{"GoalLine", 32, 1, 0}, MechanicLevel{"Furnace", 64, 2, 1}),
                         [](const ::testing::TestParamInfo<MechanicLevel>& i) { return std::string(i.param.board); });

// On a level cut to three steps the planner reaches for the HUD's props (the meteor strike, the
// colour sort, +10 steps before the last), and the copies play on past the parent (wins,
// rewards, saved progress, props spent): none of it may reach the file, nor a log line on stderr,
// and the props' taps replay.
TEST_F(PlanBotProgram, UsesTheHudPropsAndTheCopiesLeaveNoRecordsAndNoLogLines) {
    const auto assets = dir_.path() / "assets";
    std::filesystem::copy(WEX_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    const auto level = assets / "Level" / "Level2.json";
    std::string text = readFile(level.string());
    const std::string budget = "\"RemainingSteps\": 25";
    ASSERT_NE(text.find(budget), std::string::npos);
    text.replace(text.find(budget), budget.size(), "\"RemainingSteps\": 3");
    { std::ofstream(level, std::ios::trunc) << text; }
    const std::string env = "WEX_ASSETS=" + assets.string();

    const std::string common = "--headless --level 2 --seed 3 --data-dir ";
    std::string planned, replayed, plannedErr, replayedErr;
    ASSERT_EQ(run(common + path("plan") + " --autoplay=plan --record-taps " + path("t.txt"), planned, &plannedErr, env),
              0);
    ASSERT_EQ(run(common + path("replay") + " --taps " + path("t.txt"), replayed, &replayedErr, env), 0);
    EXPECT_EQ(replayed, planned);
    const auto expected = recordsIn(path("replay"));
    ASSERT_TRUE(expected.count("PlayerData_NoMain"));
    EXPECT_EQ(recordsIn(path("plan")), expected);
    // The planner took one of the HUD's props here (each starts at 1), and its taps replayed.
    const nlohmann::json& progress = expected.at("PlayerData_NoMain");
    EXPECT_LT(progress.value("addStepN", 1) + progress.value("addBombN", 1) + progress.value("addRefreshN", 1), 3)
        << progress.dump();
    // The same log lines, but for the run's own folder and the wall-clock times.
    const auto masked = [](std::string text, const std::string& folder) {
        for (std::size_t at; (at = text.find(folder)) != std::string::npos;) text.replace(at, folder.size(), "<dir>");
        return std::regex_replace(text, std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})"), "<time>");
    };
    EXPECT_EQ(masked(plannedErr, path("plan")), masked(replayedErr, path("replay")));
}

}  // namespace
