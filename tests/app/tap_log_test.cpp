// The tap log's text form: what is written reads back to the same taps, bit for bit, and a broken
// line is named with its number instead of being skipped.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/tap_log.h"

using namespace wex;
using namespace wex::app;

namespace {

// Checks the tap log's text form from both sides: taps written by formatTapLog go back through
// parseTapLog, and hand-written text, good and broken, goes to the parser directly. Each result
// carries ok, the taps and an error text, and the failure cases pin the wording of the error as
// well as the empty tap list. Only the last checks go through readTapLog and the file system.
TEST(TapLog, WrittenTapsReadBackExactly) {
    const std::vector<RecordedTap> taps = {
        {91, {0.1f, -2.3456789f}},
        {140, {std::nextafter(1.0f, 2.0f), 1e-7f}},
        {141, {-3.0f, 4.99999952f}},
    };
    const std::string text = formatTapLog(taps, "level 3 seed 7");
    EXPECT_EQ(text.rfind("# ", 0), 0u) << "the header is a comment";
    EXPECT_NE(text.find("# level 3 seed 7\n"), std::string::npos);
    const TapLogRead back = parseTapLog(text);
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.taps, taps);
}

TEST(TapLog, CommentsBlankLinesAndSpacingAreAllowed) {
    // Tabs, doubled blanks, a trailing blank and a carriage return all separate or end fields, so
    // a log edited by hand on another system still parses.
    const TapLogRead r = parseTapLog("# made by hand\n\n  12\t1.5  -2 \r\n# later\n30 0 0\n");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.taps.size(), 2u);
    EXPECT_EQ(r.taps[0], (RecordedTap{12, {1.5f, -2.0f}}));
    EXPECT_EQ(r.taps[1].frame, 30);
    EXPECT_TRUE(parseTapLog("").ok) << "an empty log is a run without taps";
}

TEST(TapLog, BrokenLinesAreNamed) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    const Case cases[] = {
        {"10 1\n", "log:1: expected"},
        {"10 1 2 3\n", "log:1: expected"},
        {"# c\nten 1 2\n", "log:2: not a frame number: ten"},
        {"0 1 2\n", "not a frame number: 0"},
        {"-4 1 2\n", "not a frame number: -4"},
        {"5 1,5 2\n", "not a world point: 1,5 2"},
        {"5 1 nan2\n", "not a world point"},
        {"5 nan 2\n", "not a world point: nan 2"},
        {"5 1 -inf\n", "not a world point: 1 -inf"},
        {"5 1e999 2\n", "not a world point"},
        {"5 1 2\n5 1 2\n", "log:2: frame 5 does not come after frame 5"},
        {"9 1 2\n5 1 2\n", "frame 5 does not come after frame 9"},
    };
    for (const Case& c : cases) {
        const TapLogRead r = parseTapLog(c.text, "log");
        EXPECT_FALSE(r.ok) << c.text;
        // In the last two cases the first line is valid, yet its tap must not be handed out.
        EXPECT_TRUE(r.taps.empty()) << "a broken log gives no taps at all";
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
    }
    EXPECT_NE(readTapLog("/nonexistent/taps.txt").error.find("cannot be read"), std::string::npos);
    const TapLogRead folder = readTapLog(std::filesystem::temp_directory_path());
    EXPECT_FALSE(folder.ok) << "a folder is no empty log";
    EXPECT_NE(folder.error.find("is a folder"), std::string::npos) << folder.error;
}

}  // namespace
