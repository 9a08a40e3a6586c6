/*
 * Checks number and bool parsing, the clamping conversions from floating point to integers, and
 * the casts that wrap to 16 bits. Integer, double and saturation cases sit in tables, and
 * googletest turns their rows into separate tests; the other conversions are checked inline. In
 * the parse tables the expected value covers failure too: the output variable starts at 99, so a
 * rejected text passes if the parser has set it to zero.
 */
#include "platform/core/parse.h"

#include <gtest/gtest.h>

#include <ostream>

#include <climits>
#include <cmath>
#include <limits>

using namespace wex;

namespace {

struct IntCase {
    const char* text;
    bool ok;
    int value;
};
// googletest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as IntCase. It makes failures show the quoted text instead of the struct's raw bytes.
void PrintTo(const IntCase& c, std::ostream* os) { *os << "\"" << c.text << "\""; }

class IntParse : public ::testing::TestWithParam<IntCase> {};
TEST_P(IntParse, FollowsInvariantRules) {
    // No row expects 99, so a parser that left its output untouched on failure would be caught:
    // for "1.0" v has to go from 99 to 0.
    int v = 99;
    EXPECT_EQ(tryParseInt(GetParam().text, v), GetParam().ok) << GetParam().text;
    EXPECT_EQ(v, GetParam().value) << GetParam().text;
    // The optional-returning form must accept and reject the same texts as the out-parameter form.
    EXPECT_EQ(parseInt(GetParam().text).has_value(), GetParam().ok);
}
// Outer whitespace and a leading plus are accepted. INT_MAX parses, while one more fails instead
// of wrapping or clamping. A fraction, an exponent, a group separator, a hex prefix or quotes make
// the whole text invalid; no leading part is salvaged, so "12abc" does not give 12.
INSTANTIATE_TEST_SUITE_P(Table, IntParse,
                         ::testing::Values(IntCase{"42", true, 42}, IntCase{"  -17\t", true, -17},
                                           IntCase{"+8", true, 8}, IntCase{"2147483647", true, INT_MAX},
                                           IntCase{"-2147483648", true, INT_MIN}, IntCase{"2147483648", false, 0},
                                           IntCase{"", false, 0}, IntCase{"   ", false, 0}, IntCase{"1.0", false, 0},
                                           IntCase{"1e3", false, 0}, IntCase{"1,000", false, 0},
                                           IntCase{"+-1", false, 0}, IntCase{"- 1", false, 0},
                                           IntCase{"12abc", false, 0}, IntCase{"0x10", false, 0},
                                           IntCase{"\"5\"", false, 0}));

TEST(Int64Parse, FullRange) {
    EXPECT_EQ(parseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_FALSE(parseInt64("9223372036854775808"));
}

struct FloatCase {
    const char* text;
    bool ok;
    double value;
};
void PrintTo(const FloatCase& c, std::ostream* os) { *os << "\"" << c.text << "\""; }

class DoubleParse : public ::testing::TestWithParam<FloatCase> {};
TEST_P(DoubleParse, FollowsInvariantRules) {
    double v = 99;
    EXPECT_EQ(tryParseDouble(GetParam().text, v), GetParam().ok) << GetParam().text;
    // Exact comparison works because the expected values, such as 0.25 and 1000, have exact binary
    // forms.
    EXPECT_EQ(v, GetParam().value) << GetParam().text;
}
// The two ends of the range differ: 1e400 is too large and fails, while 1e-400 is too small and
// succeeds as 0. A dot needs a digit on at least one side, so ".5" and "5." pass and "." fails.
INSTANTIATE_TEST_SUITE_P(Table, DoubleParse,
                         ::testing::Values(FloatCase{"1.5", true, 1.5}, FloatCase{" -0.25 ", true, -0.25},
                                           FloatCase{".5", true, 0.5}, FloatCase{"5.", true, 5.0},
                                           FloatCase{"+1e3", true, 1000}, FloatCase{"2.5E-1", true, 0.25},
                                           FloatCase{"10", true, 10}, FloatCase{".", false, 0},
                                           FloatCase{"1e", false, 0}, FloatCase{"1,5", false, 0},
                                           FloatCase{"1.2.3", false, 0}, FloatCase{"abc", false, 0},
                                           FloatCase{"\"3.5\"", false, 0}, FloatCase{"0x1p3", false, 0},
                                           FloatCase{"1e400", false, 0}, FloatCase{"1e-400", true, 0},
                                           FloatCase{"", false, 0}));

TEST(FloatParse, SpecialWordsAndSingleRounding) {
    float f = 0;
    EXPECT_TRUE(tryParseFloat("0.1", f));
    // Exact equality on purpose of the contract: the result must be the same float as the literal
    // 0.1f, not just a close one.
    EXPECT_EQ(f, 0.1f);
    EXPECT_TRUE(tryParseFloat("infinity", f));
    EXPECT_TRUE(std::isinf(f) && f > 0);
    EXPECT_TRUE(tryParseFloat("-Infinity", f));
    EXPECT_TRUE(std::isinf(f) && f < 0);
    EXPECT_TRUE(tryParseFloat("NaN", f));
    EXPECT_TRUE(std::isnan(f));
    EXPECT_FALSE(parseFloat("1e39"));  // beyond float, fails rather than becoming infinity
    EXPECT_EQ(parseFloat("3.4e38"), 3.4e38f);
}

TEST(BoolParse, WordsInAnyCase) {
    EXPECT_EQ(parseBool("true"), true);
    EXPECT_EQ(parseBool(" FALSE "), false);
    EXPECT_EQ(parseBool("True"), true);
    EXPECT_FALSE(parseBool("1"));
    EXPECT_FALSE(parseBool("yes"));
    // Starts true so that the failed parse has to write false for the last check to hold.
    bool b = true;
    EXPECT_FALSE(tryParseBool("", b));
    EXPECT_FALSE(b);
}

struct SatCase {
    double value;
    int expected;
};
void PrintTo(const SatCase& c, std::ostream* os) { *os << c.value; }
class SaturatingInt : public ::testing::TestWithParam<SatCase> {};
TEST_P(SaturatingInt, EdgeValues) {
    EXPECT_EQ(saturatingToInt(GetParam().value), GetParam().expected) << GetParam().value;
}
INSTANTIATE_TEST_SUITE_P(
    Table, SaturatingInt,
    ::testing::Values(SatCase{2.9, 2}, SatCase{-2.9, -2}, SatCase{0.0, 0}, SatCase{-0.0, 0},
                      SatCase{std::numeric_limits<double>::quiet_NaN(), 0},
                      SatCase{std::numeric_limits<double>::infinity(), INT_MAX},
                      SatCase{-std::numeric_limits<double>::infinity(), INT_MIN}, SatCase{2147483647.0, INT_MAX},
                      SatCase{2147483647.9, INT_MAX}, SatCase{2147483648.0, INT_MAX}, SatCase{1e20, INT_MAX},
                      SatCase{-2147483648.0, INT_MIN}, SatCase{-2147483648.9, INT_MIN}, SatCase{-1e20, INT_MIN}));

// The table above is registered as Table/SaturatingInt, so this plain suite does not clash with
// it.
TEST(SaturatingInt, FloatAndInt64) {
    // INT_MAX has no exact float form and rounds up to 2147483648.0f. A limit test written as f >
    // (float)INT_MAX would therefore let this value through to the cast.
    EXPECT_EQ(saturatingToInt(2147483648.0f), INT_MAX);
    EXPECT_EQ(saturatingToInt(-2147483648.0f), INT_MIN);
    EXPECT_EQ(saturatingToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(saturatingToInt(16777217.0f), 16777216);  // nearest float
    EXPECT_EQ(saturatingToInt64(9.3e18), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(saturatingToInt64(-9.3e18), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(saturatingToInt64(-12345.6), -12345);
}

// The low 16 bits are kept and read again as signed or unsigned. 100000 leaves 100000 - 65536 =
// 34464, which is above 32767 and so reads as 34464 - 65536 = -31072. Unsigned, 70000 - 65536 =
// 4464.
TEST(Narrowing, SixteenBitsWrapLikeTwosComplement) {
    EXPECT_EQ(wrapToInt16(32767), 32767);
    EXPECT_EQ(wrapToInt16(32768), -32768);
    EXPECT_EQ(wrapToInt16(65535), -1);
    EXPECT_EQ(wrapToInt16(65536), 0);
    EXPECT_EQ(wrapToInt16(-1), -1);
    EXPECT_EQ(wrapToInt16(-32769), 32767);
    EXPECT_EQ(wrapToInt16(100000), -31072);
    EXPECT_EQ(wrapToUInt16(-1), 65535);
    EXPECT_EQ(wrapToUInt16(70000), 4464);
}

}  // namespace
