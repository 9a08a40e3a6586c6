// The built program's level runs: one outcome line on stdout, the player's own records left
// alone, and a tap log written by one run replayed by another to the same outcome.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/storage/temp_dir.h"

namespace {

class AutoplayProgram : public ::testing::Test {
protected:
    void SetUp() override {
        std::error_code ec;
        auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
        exe_ = (self.parent_path().parent_path() / "src" / "app" / "wexaloo").string();
        if (ec || !std::filesystem::exists(exe_)) GTEST_SKIP() << "program not built next to the tests";
    }
    // Runs the program with HOME and XDG_DATA_HOME in the test's folder; stdout in `out`.
    int run(const std::string& args, std::string& out) {
        const std::string home = dir_.path().string();
        const std::string cmd = "HOME=" + home + " XDG_DATA_HOME=" + home + "/xdg SDL_VIDEODRIVER=dummy " +
                                "SDL_AUDIODRIVER=dummy " + exe_ + " " + args + " 2>/dev/null";
        out.clear();
        FILE* pipe = ::popen(cmd.c_str(), "r");
        if (!pipe) return -1;
        char buf[512];
        while (std::fgets(buf, sizeof buf, pipe)) out += buf;
        const int status = ::pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string path(const std::string& name) const { return (dir_.path() / name).string(); }

    wex::test::TempDir dir_;
    std::string exe_;
};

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

TEST_F(AutoplayProgram, ABrokenLogIsRefused) {
    wex::test::TempDir logs;
    const auto log = logs.write("bad.txt", "12 1.0\n");
    std::string out;
    EXPECT_EQ(run("--headless --level 2 --taps " + log.string(), out), 1);
    EXPECT_TRUE(out.empty()) << out;
}

}  // namespace
