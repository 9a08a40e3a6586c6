/*
 * Pins down how cells::parse turns the text of one cell into a number, a bool, a string or an
 * array split at '|'. Its result converts to true on failure, so EXPECT_FALSE marks accepted text
 * and EXPECT_TRUE marks rejected text. The value comes back through the second argument, which
 * several tests seed with a different value to prove that it was overwritten. The last test checks
 * decimals against std::from_chars.
 */
#include "platform/tables/cell_parse.h"

#include <gtest/gtest.h>

using namespace wex;

namespace {

TEST(CellParse, Integers) {
    int v = -1;
    EXPECT_FALSE(cells::parse("42", v));
    EXPECT_EQ(v, 42);
    EXPECT_FALSE(cells::parse(" -7 ", v));
    EXPECT_EQ(v, -7);
    EXPECT_FALSE(cells::parse("+3", v));
    EXPECT_EQ(v, 3);
    EXPECT_FALSE(cells::parse("", v));
    EXPECT_EQ(v, 0) << "an empty numeric cell reads as 0";
    // 99999999999 does not fit in a 32-bit int: overflow has to be reported as a failure, not
    // wrapped or clamped.
    for (const char* bad : {"1.5", "abc", "12x", "99999999999", "--1", "+"}) EXPECT_TRUE(cells::parse(bad, v)) << bad;
}

TEST(CellParse, Floats) {
    float f = -1;
    EXPECT_FALSE(cells::parse("1.25", f));
    EXPECT_FLOAT_EQ(f, 1.25f);
    EXPECT_FALSE(cells::parse("1e-2", f));
    EXPECT_FLOAT_EQ(f, 0.01f);
    EXPECT_FALSE(cells::parse("", f));
    EXPECT_EQ(f, 0.0f);
    double d = 0;
    EXPECT_FALSE(cells::parse("0.1", d));
    EXPECT_EQ(d, 0.1);
    for (const char* bad : {"1,5", "nan", "inf", "1.2.3", "x"}) EXPECT_TRUE(cells::parse(bad, f)) << bad;
}

TEST(CellParse, Bools) {
    struct Case {
        const char* cell;
        bool value;
    };
    for (Case c : {Case{"1", true}, {"0", false}, {"true", true}, {"FALSE", false}, {"True", true}, {"", false}}) {
        // Starting from the opposite value proves that parse wrote b: for the empty cell b starts
        // as true and must become false.
        bool b = !c.value;
        EXPECT_FALSE(cells::parse(c.cell, b)) << c.cell;
        EXPECT_EQ(b, c.value) << c.cell;
    }
    bool b = false;
    for (const char* bad : {"yes", "2", "tru"}) EXPECT_TRUE(cells::parse(bad, b)) << bad;
}

TEST(CellParse, Arrays) {
    std::vector<int> ints{9};
    EXPECT_FALSE(cells::parse("1|2| 3", ints));
    EXPECT_EQ(ints, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(cells::parse("", ints));
    EXPECT_TRUE(ints.empty()) << "an empty cell is an empty array";
    // A numeric array rejects an empty element, although an empty cell alone reads as 0. A text
    // array keeps such an element as "".
    EXPECT_TRUE(cells::parse("1||2", ints));
    EXPECT_TRUE(cells::parse("1|a", ints));

    std::vector<float> floats;
    EXPECT_FALSE(cells::parse("0.5|1.5", floats));
    EXPECT_EQ(floats, (std::vector<float>{0.5f, 1.5f}));

    std::vector<std::string> texts;
    EXPECT_FALSE(cells::parse("dayOne03|| 红包", texts));
    EXPECT_EQ(texts, (std::vector<std::string>{"dayOne03", "", " 红包"}));
    EXPECT_FALSE(cells::parse("", texts));
    EXPECT_TRUE(texts.empty());
}

TEST(CellParse, TextIsTakenAsWritten) {
    std::string s;
    EXPECT_FALSE(cells::parse("  两个 空格 ", s));
    EXPECT_EQ(s, "  两个 空格 ");
}

}  // namespace

#include <charconv>
#include <fmt/format.h>
#include <string>

namespace {

// Short decimals take a quick path; it must agree with the general parser bit for bit.
TEST(CellParse, QuickDecimalsMatchTheGeneralParser) {
    // The sign is written apart because the whole part of a small number is 0: -5 becomes "-0.5".
    // The remainder is not padded, so 1003 becomes "1.3" and the fractions vary from one to three
    // digits.
    for (int i = -30000; i <= 30000; i += 7) {
        std::string text = fmt::format("{}{}.{}", i < 0 ? "-" : "", std::abs(i) / 1000, std::abs(i) % 1000);
        float quick = 0, exact = 0;
        double quickD = 0, exactD = 0;
        ASSERT_FALSE(wex::cells::parse(text, quick)) << text;
        ASSERT_FALSE(wex::cells::parse(text, quickD)) << text;
        std::from_chars(text.data(), text.data() + text.size(), exact);
        std::from_chars(text.data(), text.data() + text.size(), exactD);
        ASSERT_EQ(quick, exact) << text;
        ASSERT_EQ(quickD, exactD) << text;
    }
}

}  // namespace
