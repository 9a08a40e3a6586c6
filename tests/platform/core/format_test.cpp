/*
 * Checks how values become text: patterns with numbered items, number formats, and the default
 * form used when no format is given. An item in a pattern may carry a width and a format, and the
 * same format texts can be given to toText directly. Errors in a pattern or a format are thrown as
 * GameError.
 */
#include "platform/core/format.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/error.h"

using namespace wex;

namespace {

TEST(FormatText, CompositeItems) {
    EXPECT_EQ(formatText("{0}分以上:", 1200), "1200分以上:");
    EXPECT_EQ(formatText("{0}_{1}", 5, 0.3f), "5_0.3");
    EXPECT_EQ(formatText("{1}/{0}/{1}", "a", "b"), "b/a/b");
    // The number after D is a minimum count of digits, so 100 is not cut to two.
    EXPECT_EQ(formatText("{0:D2}:{1:D2}:{2:D2}", 100, 5, 0), "100:05:00");
    EXPECT_EQ(formatText("{0}<size=20>元</size>", "1.50"), "1.50<size=20>元</size>");
    EXPECT_EQ(formatText("<sprite={0}>", 3), "<sprite=3>");
    // Doubled braces stand for one literal brace: the outer pairs become { and }, and the {0}
    // between them becomes 7.
    EXPECT_EQ(formatText("{{{0}}} {{}}", 7), "{7} {}");
    // A positive width pads on the left, a negative one on the right.
    EXPECT_EQ(formatText("[{0,5}][{0,-5}]", 42), "[   42][42   ]");
    EXPECT_EQ(formatText("{0} {1}", true, std::int64_t{9'000'000'000}), "True 9000000000");
    EXPECT_EQ(formatText("no items"), "no items");
}

TEST(FormatText, ErrorsNameThePattern) {
    // One argument is passed, so index 1 has no value. The others are an unclosed item, a stray
    // brace, a name for an index, a whole-number format on 1.5, an empty item and a width that is
    // no number.
    for (const char* bad : {"{1}", "{0", "x}", "{a}", "{0:D2}", "{}", "{0,x}"}) {
        try {
            formatText(bad, 1.5);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const GameError& e) {
            // The message has to quote the whole pattern, so a bad text can be found from the log.
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + bad + "\""), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(formatText("{0:Q}", 1), GameError);
}

struct NumberCase {
    double value;
    const char* format;
    const char* expected;
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.value << " " << c.format; }

class DoubleFormats : public ::testing::TestWithParam<NumberCase> {};
TEST_P(DoubleFormats, Write) {
    EXPECT_EQ(toText(GetParam().value, GetParam().format), GetParam().expected)
        << GetParam().value << " with " << GetParam().format;
}
// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. F2 rounds the exact binary value, so
// 1.005 gives 1.00, while the custom 0.00 gives 1.01 for the same number. A result that rounds to
// zero drops its minus sign, and #.## writes nothing at all for zero.
INSTANTIATE_TEST_SUITE_P(
    Table, DoubleFormats,
    ::testing::Values(NumberCase{1.5, "F2", "1.50"}, NumberCase{1.5, "f2", "1.50"}, NumberCase{2.345, "f2", "2.35"},
                      NumberCase{2.5, "F0", "3"}, NumberCase{-2.5, "F0", "-3"}, NumberCase{0.125, "F2", "0.13"},
                      NumberCase{1.005, "F2", "1.00"},  // the binary value is below 1.005
                      NumberCase{45.6, "f0", "46"}, NumberCase{-0.001, "F2", "0.00"}, NumberCase{99.999, "F2", "100.00"},
                      NumberCase{1234567.891, "N0", "1,234,568"}, NumberCase{1234.5, "N", "1,234.50"},
                      NumberCase{-999.5, "N0", "-1,000"}, NumberCase{12.3456, "0.00", "12.35"},
                      NumberCase{0.5, "0.00", "0.50"}, NumberCase{3.0, "#.##", "3"}, NumberCase{3.14159, "#.##", "3.14"},
                      NumberCase{0.5, "#.##", ".5"}, NumberCase{0.0, "#.##", ""}, NumberCase{1.005, "0.00", "1.01"},
                      NumberCase{0.456, "0.0%", "45.6%"}, NumberCase{1234567.0, "#,##0.0", "1,234,567.0"},
                      NumberCase{7.0, "000", "007"}, NumberCase{12345.0, "00", "12345"},
                      NumberCase{5.0, "0元", "5元"}, NumberCase{1.5, "", "1.5"}, NumberCase{1.5, "G", "1.5"}));

TEST(DefaultText, ShortestRoundTripWithExponentSwitch) {
    // Floats need their own shortest form; widened to double first, 0.3f would show digits such as
    // 0.30000001192092896.
    EXPECT_EQ(defaultText(0.3f), "0.3");
    EXPECT_EQ(defaultText(200.0f), "200");
    EXPECT_EQ(defaultText(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(defaultText(1234567.0), "1234567");
    EXPECT_EQ(defaultText(1.234567), "1.234567");
    EXPECT_EQ(defaultText(1e15), "1E+15");
    EXPECT_EQ(defaultText(1e14), "100000000000000");
    EXPECT_EQ(defaultText(0.0001), "0.0001");
    EXPECT_EQ(defaultText(0.00001), "1E-05");
    EXPECT_EQ(defaultText(-2.5), "-2.5");
    EXPECT_EQ(defaultText(0.0), "0");
    // Size alone does not bring the exponent: 10,000,000 gets one, while the larger 16,777,216
    // below is written out with its eight digits.
    EXPECT_EQ(defaultText(1e7f), "1E+07");
    EXPECT_EQ(defaultText(16777216.0f), "16777216");
    EXPECT_EQ(defaultText(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(defaultText(-std::numeric_limits<double>::infinity()), "-Infinity");
}

TEST(NumberText, IntegersAndFloats) {
    EXPECT_EQ(toText(7, "D2"), "07");
    // The padding counts digits only; the minus sign comes on top.
    EXPECT_EQ(toText(-5, "D2"), "-05");
    EXPECT_EQ(toText(123, "D2"), "123");
    EXPECT_EQ(toText(5, "F2"), "5.00");
    EXPECT_EQ(toText(std::int64_t{1234567}, "N0"), "1,234,567");
    EXPECT_EQ(toText(5, "0.0"), "5.0");
    // The lowest value has no positive counterpart in 64 bits, so simply negating it before
    // writing the digits would overflow.
    EXPECT_EQ(toText(std::numeric_limits<std::int64_t>::min(), ""), "-9223372036854775808");
    EXPECT_EQ(toText(0.1f, "f2"), "0.10");
    EXPECT_EQ(toText(33.333332f, "0.00"), "33.33");
    EXPECT_EQ(toText(0.45f * 100, "f0"), "45");
    EXPECT_THROW(toText(1.5, "D2"), GameError);
}

}  // namespace
