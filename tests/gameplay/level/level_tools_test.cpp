// The level-tuning tools on small runs files of their own: tools/calibrate_steps.py turns the
// steps runs needed into budgets and target scales, tools/winrates.py turns runs into the page
// and its plot. A wrong quantile or a lost scale would mistune every level the next time the
// levels are calibrated; a wrong page would hide it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/storage/temp_dir.h"

namespace {

const std::filesystem::path kRoot = std::filesystem::path(WEX_ASSETS_DIR).parent_path();

std::string runLine(const char* bot, int level, int seed, bool won, int steps, int score = 1000) {
    return nlohmann::json{{"bot", bot},     {"level", level}, {"seed", seed},
                          {"won", won},     {"steps_used", steps}, {"score", score},
                          {"frames", 3000}, {"targets_left", {{"ColorBall_Red", won ? 0 : 3}}}}
               .dump() +
           "\n";
}

std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LevelTools : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not available";
    }
    int python(const std::string& args) {
        const std::string cmd = "python3 " + args + " > '" + (dir.path() / "out.txt").string() + "' 2>&1";
        return std::system(cmd.c_str());
    }
    std::string tool(const char* name) const { return "'" + (kRoot / "tools" / name).string() + "'"; }
    wex::test::TempDir dir;
};

// Needs measured with a budget of 90, by level: what budget and target scale each gets.
TEST_F(LevelTools, CalibrationPicksBudgetsFromTheStepsRunsNeeded) {
    std::string runs;
    const std::vector<int> spread{10, 12, 14, 16, 18};
    for (int seed = 0; seed < 5; ++seed) {
        runs += runLine("greedy", 6, seed, true, spread[seed]);     // an early level: nearly every run won
        runs += runLine("greedy", 200, seed, true, spread[seed]);   // on the plateau: about half won
        runs += runLine("greedy", 201, seed, true, 60 + seed);      // more than the HUD's 45 steps
        runs += runLine("greedy", 202, seed, false, 90);            // never won within the budget
        runs += runLine("greedy", 3, seed, true, spread[seed]);     // a lesson keeps its own budget
        runs += runLine("greedy", 260, seed, true, spread[seed]);   // replays a template: not its own
    }
    dir.write("runs.jsonl", runs);
    const auto out = dir.path() / "budgets.json";
    // A level calibrated before keeps its entry.
    dir.write("budgets.json", R"({"budgets": {"150": 31}, "target_scales": {"202": 0.8}})");
    ASSERT_EQ(python(tool("calibrate_steps.py") + " '" + (dir.path() / "runs.jsonl").string() + "' --out '" +
                     out.string() + "'"),
              0)
        << readText(dir.path() / "out.txt");
    const nlohmann::json doc = nlohmann::json::parse(readText(out));
    const nlohmann::json& budgets = doc["budgets"];
    const nlohmann::json& scales = doc["target_scales"];

    EXPECT_GE(budgets["6"].get<int>(), 18) << "the slowest seed of an early level must still win";
    EXPECT_GE(budgets["200"].get<int>(), 14) << "half the seeds on the plateau win";
    EXPECT_LE(budgets["200"].get<int>(), 16);
    EXPECT_FALSE(scales.contains("200")) << "a level that fits its budget keeps its targets";
    EXPECT_EQ(budgets["201"], 45);
    ASSERT_TRUE(scales.contains("201"));
    EXPECT_LT(scales["201"].get<double>(), 0.8) << "about 62 steps needed: the targets shrink to fit 45";
    EXPECT_GT(scales["201"].get<double>(), 0.6);
    EXPECT_EQ(budgets["202"], 45);
    EXPECT_DOUBLE_EQ(scales["202"].get<double>(), 0.5) << "shrunk from its earlier scale, not below half";
    EXPECT_FALSE(budgets.contains("3"));
    EXPECT_FALSE(budgets.contains("260"));
    EXPECT_EQ(budgets["150"], 31);
}

// Two bots over two levels: the page's rows, stars from the star-score sheet, the loss reasons, the
// levels never won and the plot with a dot per level and bot.
TEST_F(LevelTools, TheWinRatePageAndItsPlotComeFromTheRuns) {
    std::string runs;
    runs += runLine("greedy", 1, 1, true, 5, 1200);   // 1100 is two stars on level 1
    runs += runLine("greedy", 1, 2, false, 30);       // the budget of level 1: steps spent
    runs += runLine("greedy", 2, 1, false, 4);        // steps left: stuck
    runs += runLine("greedy", 2, 2, false, 25);
    runs += runLine("plan", 1, 1, true, 4, 1700);     // three stars
    runs += runLine("plan", 1, 2, true, 6, 1700);
    dir.write("runs.jsonl", runs);
    const auto page = dir.path() / "w.md";
    ASSERT_EQ(python(tool("winrates.py") + " --from-runs --runs-file '" + (dir.path() / "runs.jsonl").string() +
                     "' --out '" + page.string() + "'"),
              0)
        << readText(dir.path() / "out.txt");
    const std::string text = readText(page);
    EXPECT_NE(text.find("| Level | Template | Colours | Targets | Steps | Board | greedy win | greedy steps | "
                        "greedy score | greedy stars | plan win |"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("| 50 % | 17.5 | 1100 | 2.0 | 100 % | 5.0 | 1700 | 3.0 |"), std::string::npos)
        << "level 1's row";
    EXPECT_NE(text.find("| 0 % | 14.5 | 1000 |  |"), std::string::npos) << "level 2's row: no stars unwon";
    EXPECT_NE(text.find("3 of 4 runs lost: 2 with the steps spent, 1 with steps left"), std::string::npos)
        << "the budgets of levels 1 and 2 are 30 and 25: a run that used them spent its steps";
    EXPECT_NE(text.find("plan played 1 of 2 levels"), std::string::npos);
    EXPECT_NE(text.find("- Never won by greedy: 2.\n"), std::string::npos) << "the planner did not play level 2";
    EXPECT_NE(text.find("![Win rate by level](w.svg)"), std::string::npos);

    const std::string svg = readText(dir.path() / "w.svg");
    ASSERT_EQ(svg.rfind("<svg", 0), 0u);
    std::size_t dots = 0;
    for (std::size_t at = svg.find("<circle"); at != std::string::npos; at = svg.find("<circle", at + 1)) ++dots;
    EXPECT_EQ(dots, 3u) << "greedy on two levels, the planner on one";
}

}  // namespace
