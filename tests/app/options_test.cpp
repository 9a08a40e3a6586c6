/*
 * Checks the command line from three sides: parseOptions on lists of arguments, the usage text,
 * and the exit codes of the built program. Parsing returns a result holding ok, error and options,
 * so the tests of valid input check ok before they trust the options, and the table of bad input
 * looks for a piece of the error text. These tests run in-process and start nothing. The last
 * fixture launches the real executable through the shell and skips when it has not been built.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <string>
#include <vector>

#include "app/options.h"

using namespace wex::app;

namespace {

// The seed is 2^64 - 1, the largest unsigned 64-bit value, so parsing it through a signed or
// narrower type would fail here.
TEST(Options, FullCommandLine) {
    auto r = parseOptions({"--headless", "--frames", "120", "--seed", "18446744073709551615", "--screenshot", "s.png",
                           "--data-dir", "/tmp/d"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_EQ(r.options.seed, 18446744073709551615ull);
    EXPECT_EQ(r.options.screenshot, "s.png");
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_FALSE(r.options.help);
    EXPECT_FALSE(r.options.demo) << "the game, not the demo, unless asked";
    EXPECT_TRUE(parseOptions({"--demo", "--headless"}).options.demo);
}

// Pins down when scriptedPlay is true: a level with --autoplay, in either form, or with --taps. A
// level by itself stays false.
TEST(Options, LevelPlayRuns) {
    auto r = parseOptions({"--headless", "--level", "20", "--autoplay", "--record-taps", "t.txt"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.level, 20);
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_EQ(r.options.recordTaps, "t.txt");
    EXPECT_TRUE(scriptedPlay(r.options));

    auto replay = parseOptions({"--level", "3", "--taps", "in.txt"});
    ASSERT_TRUE(replay.ok) << replay.error;
    EXPECT_EQ(replay.options.taps, "in.txt");
    EXPECT_FALSE(replay.options.autoplay);
    EXPECT_TRUE(scriptedPlay(replay.options));

    auto greedy = parseOptions({"--level", "3", "--autoplay"});
    ASSERT_TRUE(greedy.ok);
    EXPECT_FALSE(greedy.options.plan) << "--autoplay alone keeps the greedy bot";
    // One argument sets both autoplay and plan, so code that only asks whether a bot plays need
    // not know about the planner. A horizon of 0 is the lowest value allowed and must not be taken
    // for a missing one.
    auto planned = parseOptions({"--level", "3", "--autoplay=plan", "--plan-jobs", "4", "--plan-horizon", "0"});
    ASSERT_TRUE(planned.ok) << planned.error;
    EXPECT_TRUE(planned.options.autoplay);
    EXPECT_TRUE(planned.options.plan);
    EXPECT_EQ(planned.options.planConfig.jobs, 4);
    EXPECT_EQ(planned.options.planConfig.horizon, 0);
    EXPECT_TRUE(scriptedPlay(planned.options));
    EXPECT_EQ(planned.options.endFrames, 0) << "a run stops at its outcome unless asked";
    EXPECT_EQ(parseOptions({"--level", "3", "--autoplay", "--end-frames", "240"}).options.endFrames, 240);

    auto plain = parseOptions({"--level", "7"});
    ASSERT_TRUE(plain.ok);
    EXPECT_FALSE(scriptedPlay(plain.options)) << "a chosen level alone is played by the player";
}

TEST(Options, DefaultsWithNoArguments) {
    auto r = parseOptions({});
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.options.headless);
    // -1 means that no frame count was given. It cannot be confused with a user's value, since
    // negative counts are refused.
    EXPECT_EQ(r.options.frames, -1);
    // The seed is optional instead of having a marker value, because the whole 64-bit range is
    // valid input.
    EXPECT_FALSE(r.options.seed.has_value());
    EXPECT_TRUE(r.options.screenshot.empty());
}

// One refused command line and a piece of text its error must contain. Matching a piece leaves the
// rest of the wording free to change.
struct BadArgs {
    std::vector<std::string> args;
    const char* fragment;
};

TEST(Options, ErrorsNameTheArgument) {
    // The rows cover missing values, malformed numbers, ranges and options that clash. An empty
    // path counts as a missing one. 99999999999 does not fit a 32-bit int and must be refused, not
    // wrapped. 2147483647 does fit, so it gets the range message, while 0 is reported as no level
    // number at all.
    const BadArgs cases[] = {
        {{"--bogus"}, "unknown option: --bogus"},
        {{"--frames"}, "--frames needs"},
        {{"--frames", "ten"}, "not a whole number of frames: ten"},
        {{"--frames", "-5"}, "not a whole number of frames: -5"},
        {{"--frames", "12x"}, "12x"},
        {{"--frames", "99999999999"}, "99999999999"},
        {{"--seed"}, "--seed needs"},
        {{"--seed", "1.5"}, "not a whole number: 1.5"},
        {{"--screenshot"}, "--screenshot needs a path"},
        {{"--data-dir", ""}, "--data-dir needs a path"},
        {{"--check-png"}, "--check-png needs a path"},
        {{"--headless", "extra"}, "unknown option: extra"},
        {{"--level"}, "--level needs"},
        {{"--level", "0"}, "not a level number: 0"},
        {{"--level", "x"}, "not a level number: x"},
        {{"--level", "100001"}, "levels go from 1 to 100000: 100001"},
        {{"--level", "2147483647"}, "levels go from 1 to 100000"},
        {{"--taps"}, "--taps needs a path"},
        {{"--record-taps", ""}, "--record-taps needs a path"},
        {{"--autoplay"}, "--autoplay needs --level"},
        {{"--taps", "t.txt"}, "--taps needs --level"},
        {{"--level", "2", "--autoplay", "--taps", "t.txt"}, "not both"},
        {{"--level", "2", "--autoplay", "--demo"}, "--demo has no level"},
        {{"--autoplay=plan"}, "--autoplay needs --level"},
        {{"--level", "2", "--autoplay=plan", "--taps", "t.txt"}, "not both"},
        {{"--level", "2", "--autoplay=smart"}, "unknown option: --autoplay=smart"},
        {{"--level", "2", "--autoplay", "--plan-jobs", "2"}, "tune --autoplay=plan"},
        {{"--level", "2", "--autoplay=plan", "--plan-jobs", "0"}, "not a number from 1 to 64: 0"},
        {{"--level", "2", "--autoplay=plan", "--plan-horizon", "65"}, "not a number from 0 to 64: 65"},
        {{"--level", "2", "--autoplay=plan", "--plan-jobs"}, "--plan-jobs needs a number"},
        {{"--level", "2", "--autoplay", "--end-frames"}, "--end-frames needs a number"},
        {{"--level", "2", "--autoplay", "--end-frames", "-5"}, "not a whole number of frames: -5"},
        {{"--level", "2", "--end-frames", "60"}, "--end-frames goes with --autoplay or --taps"},
    };
    // EXPECT lets the loop go on after a failing row, so one run shows every broken case. The
    // label uses args[0], so each row needs at least one argument.
    for (const BadArgs& c : cases) {
        auto r = parseOptions(c.args);
        EXPECT_FALSE(r.ok) << c.args[0];
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
    }
}

TEST(Options, HelpListsEveryOption) {
    EXPECT_TRUE(parseOptions({"--help"}).options.help);
    std::string usage = usageText();
    // This list is kept by hand: a new option is checked against the usage text only once it is
    // added here.
    for (const char* o :
         {"--headless", "--frames", "--seed", "--screenshot", "--data-dir", "--check-png", "--demo", "--help",
          "--level", "--autoplay", "--autoplay=plan", "--plan-jobs", "--plan-horizon", "--taps", "--record-taps",
          "--end-frames"})
        EXPECT_NE(usage.find(o), std::string::npos) << o;
}

// The built program: exit codes of the command line.
class Executable : public ::testing::Test {
protected:
    // Works out the program's path from the test's own: /b/tests/test_app goes up two steps to /b
    // and gives /b/src/app/wexaloo. If the link cannot be read, ec is set and nothing is thrown,
    // and the test is skipped. A skip in SetUp also keeps the test body from running.
    void SetUp() override {
        // The test binary sits in <build>/tests, the program in <build>/src/app.
        std::error_code ec;
        auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
        exe = (self.parent_path().parent_path() / "src" / "app" / "wexaloo").string();
        if (ec || !std::filesystem::exists(exe)) GTEST_SKIP() << "program not built next to the tests";
    }
    // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
    // 512, and WEXITSTATUS turns it back into 2. Anything but a normal exit gives -1, which
    // matches no expected code. The shell splits args, so a value with spaces would need quotes.
    int run(const std::string& args) {
        int status = std::system((exe + " " + args + " >/dev/null 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string exe;
};

// The three codes stay distinct: 2 for a command line that cannot be parsed, 0 for help, and 1 for
// a valid command whose work fails, here a picture that does not exist.
TEST_F(Executable, UnknownOptionExitsTwoAndHelpExitsZero) {
    EXPECT_EQ(run("--no-such-option"), 2);
    EXPECT_EQ(run("--help"), 0);
    EXPECT_EQ(run("--check-png /nonexistent/x.png"), 1);
}

}  // namespace
