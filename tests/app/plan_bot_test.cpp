// The built program's planning bot (--autoplay=plan): it wins a level of each kind of board (the
// goal line and the furnace among them, which the greedy bot loses), its tap log replays to the
// very same outcome line, and the copies of the game it tries taps on leave nothing behind (the
// records of its data folder are those of the replay's).
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "platform/storage/temp_dir.h"

namespace {

class PlanBotProgram : public ::testing::Test {
protected:
    void SetUp() override {
        std::error_code ec;
        auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
        exe_ = (self.parent_path().parent_path() / "src" / "app" / "wexaloo").string();
        if (ec || !std::filesystem::exists(exe_)) GTEST_SKIP() << "program not built next to the tests";
    }
    // Runs the program with HOME and XDG_DATA_HOME in the test's folder; stdout in `out`, stderr
    // in `err`.
    int run(const std::string& args, std::string& out, std::string* err = nullptr) {
        const std::string home = dir_.path().string();
        const std::string errFile = path("stderr.txt");
        const std::string cmd = "HOME=" + home + " XDG_DATA_HOME=" + home + "/xdg SDL_VIDEODRIVER=dummy " +
                                "SDL_AUDIODRIVER=dummy " + exe_ + " " + args + " 2>" + errFile;
        out.clear();
        FILE* pipe = ::popen(cmd.c_str(), "r");
        if (!pipe) return -1;
        char buf[512];
        while (std::fgets(buf, sizeof buf, pipe)) out += buf;
        const int status = ::pclose(pipe);
        if (err) *err = readFile(errFile);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string readFile(const std::string& file) {
        std::string text;
        if (FILE* f = std::fopen(file.c_str(), "r")) {
            char buf[512];
            for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
            std::fclose(f);
        }
        return text;
    }
    std::string path(const std::string& name) const { return (dir_.path() / name).string(); }

    wex::test::TempDir dir_;
    std::string exe_;
};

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
                                           MechanicLevel{"GoalLine", 32, 1, 0}, MechanicLevel{"Furnace", 64, 1, 1}),
                         [](const ::testing::TestParamInfo<MechanicLevel>& i) { return std::string(i.param.board); });

// Every record of a data folder, with the wall-clock times (which differ from run to run) masked.
std::map<std::string, nlohmann::json> recordsIn(const std::filesystem::path& dir) {
    std::map<std::string, nlohmann::json> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dir / "records.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    const std::regex stamp(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}.*)");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM records", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto value = nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        if (value.is_object())
            for (auto& field : value)
                if (field.is_string() && std::regex_match(field.get<std::string>(), stamp)) field = "<time>";
        out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = value;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// The copies play on past the parent (wins, rewards, saved progress, props spent): none of it may
// reach the file, nor a log line on stderr.
TEST_F(PlanBotProgram, TheCopiesLeaveNoRecordsAndNoLogLines) {
    const std::string common = "--headless --level 2 --seed 3 --data-dir ";
    std::string planned, replayed, plannedErr, replayedErr;
    ASSERT_EQ(run(common + path("plan") + " --autoplay=plan --plan-horizon 3 --record-taps " + path("t.txt"), planned,
                  &plannedErr),
              0);
    ASSERT_EQ(run(common + path("replay") + " --taps " + path("t.txt"), replayed, &replayedErr), 0);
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
