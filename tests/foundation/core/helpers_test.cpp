/*
 * Checks the small static helpers for logging, optional callbacks, tolerant parsing, weighted
 * choice, number abbreviation and simple container edits. Most tests compare a result with a fixed
 * value, and two tables of cases drive parameterised tests. Where a helper reports through the
 * log, a Capture object collects the lines for comparison. The log switch and the source of random
 * numbers are shared by the whole process, so a test that changes one must put it back.
 */
#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "platform/scene/world.h"

#include <ostream>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/core/active_extension.h"
#include "foundation/core/collection_extension.h"
#include "foundation/core/mathf_extension.h"
#include "foundation/core/random_by_weight.h"
#include "foundation/core/string_extension.h"
#include "foundation/core/try_parse_extension.h"
#include "foundation/core/xdebug.h"
#include "platform/core/log.h"

namespace {

TEST(XDebug, WritesBehindItsSwitch) {
    // Must exist before the first log call; it keeps the lines in the order they were written.
    wex::log::Capture capture;
    XDebug::Log("普通");
    XDebug::LogError("错误");
    XDebug::LogWarning("警告");
    ASSERT_EQ(capture.lines().size(), 3u);
    EXPECT_EQ(capture.lines()[0].level, wex::log::Level::Info);
    EXPECT_EQ(capture.lines()[1].level, wex::log::Level::Error);
    EXPECT_EQ(capture.lines()[2].level, wex::log::Level::Warning);
    EXPECT_EQ(capture.lines()[1].text, "错误");
    XDebug::Open = false;
    XDebug::Log("hidden");
    // Switched back on at once, since the flag is static and would silence the tests that run
    // later.
    XDebug::Open = true;
    EXPECT_EQ(capture.lines().size(), 3u);
}

TEST(ActiveExtension, RunsOnlySetCallbacks) {
    int calls = 0;
    std::string got;
    // Calling an empty std::function would throw std::bad_function_call, so Run must test it
    // first. The same holds for the version with an argument below.
    ActiveExtension::Run(std::function<void()>());
    ActiveExtension::Run(std::function<void()>([&] { ++calls; }));
    ActiveExtension::Run(std::function<void(std::string)>(), std::string("x"));
    ActiveExtension::Run(std::function<void(std::string)>([&](std::string s) { got = s; }), "abc");
    ActiveExtension::Run(std::function<void(int, int)>([&](int a, int b) { calls += a * b; }), 2, 3);
    // The plain callback adds 1 and the last one adds 2 * 3, giving 7.
    EXPECT_EQ(calls, 7);
    EXPECT_EQ(got, "abc");
}

struct ParseCase {
    const char* text;
    int asInt;
    double asDouble;
    bool asBool;
};
// Lets the test framework print the text of a case instead of its raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << "\"" << c.text << "\""; }
class TolerantParse : public ::testing::TestWithParam<ParseCase> {};
TEST_P(TolerantParse, ZeroOnFailure) {
    const auto& c = GetParam();
    EXPECT_EQ(TryParseExtension::TryParseInt(c.text), c.asInt) << c.text;
    EXPECT_EQ(TryParseExtension::TryParseDouble(c.text), c.asDouble) << c.text;
    EXPECT_EQ(TryParseExtension::TryParseBool(c.text), c.asBool) << c.text;
}
// Each parser judges the text by itself. "2.5" is 0 as an int, not cut to 2, but valid as a
// double. "99999999999" is too large for an int and gives 0, while the double keeps it. Outer
// spaces are accepted, and "12" is not a true bool.
INSTANTIATE_TEST_SUITE_P(Table, TolerantParse,
                         ::testing::Values(ParseCase{"12", 12, 12.0, false}, ParseCase{" -3 ", -3, -3.0, false},
                                           ParseCase{"2.5", 0, 2.5, false}, ParseCase{"abc", 0, 0.0, false},
                                           ParseCase{"", 0, 0.0, false}, ParseCase{"TRUE", 0, 0.0, true},
                                           ParseCase{"false", 0, 0.0, false}, ParseCase{"99999999999", 0, 99999999999.0, false}));

TEST(TryParseExtension, FloatIsCorrectedFromQuotedText) {
    wex::log::Capture capture;
    // The first attempt fails on the quotes, which is logged. They are then removed and the parse
    // is tried again; the second line names the removed character once although the text has two.
    EXPECT_FLOAT_EQ(TryParseExtension::TryParseFloat("\"12.5\""), 12.5f);
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0].text, "字符串错误,正在尝试纠正字符串...");
    EXPECT_EQ(capture.lines()[1].text, "纠正成功,多余字符:\"");

    capture.clear();
    // Nothing numeric is left to correct, so the result is 0 and no success line follows the first
    // message.
    EXPECT_EQ(TryParseExtension::TryParseFloat("abc"), 0.0f);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].text, "字符串错误,正在尝试纠正字符串...");

    capture.clear();
    EXPECT_FLOAT_EQ(TryParseExtension::TryParseFloat("3.25"), 3.25f);
    EXPECT_TRUE(capture.lines().empty());
}

TEST(TryParseExtension, FlagsAndRounding) {
    EXPECT_TRUE(TryParseExtension::TryParseIntToBool("2"));
    EXPECT_FALSE(TryParseExtension::TryParseIntToBool("0"));
    // Text that is not a number reads as 0 and therefore as false.
    EXPECT_FALSE(TryParseExtension::TryParseIntToBool("yes"));
    EXPECT_EQ(TryParseExtension::IntToFloat(7), 7.0f);
    EXPECT_EQ(TryParseExtension::GetFloat("0.5"), 0.5f);
    EXPECT_FLOAT_EQ(TryParseExtension::GetFloat(3.14159f, 2), 3.14f);
    // Halves go away from zero: rounding to the nearest even number would give 2.
    EXPECT_FLOAT_EQ(TryParseExtension::GetFloat(2.5f, 0), 3.0f);
    // The argument types choose the overload. A float and an int round to that many digits, but
    // two doubles are divided and the quotient rounded to two digits: 10 / 3 gives 3.33.
    EXPECT_FLOAT_EQ(TryParseExtension::GetFloat(10.0, 3.0), 3.33f);
    EXPECT_FLOAT_EQ(TryParseExtension::ConvertFloat(2.0, 3.0), 0.67f);
    // 5 / 8 is 0.625, and the half in the third digit rounds up to 0.63.
    EXPECT_FLOAT_EQ(TryParseExtension::GetRationValue(5, 8.0f), 0.63f);
    EXPECT_FLOAT_EQ(TryParseExtension::ConvertFloat(1, 3.0f), 0.33f);
}

class RomdIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Puts in a source that notes the asked range and returns the number the test has set, so
        // each outcome can be chosen. The former source is returned and kept.
        previous_ = RandomByWeight::SetRangeSource([this](int a, int b) {
            draws.push_back({a, b});
            return next;
        });
    }
    // The fake source captures this fixture, so it must be taken out before the fixture is
    // destroyed.
    void TearDown() override { RandomByWeight::SetRangeSource(std::move(previous_)); }
    int next = 0;
    std::vector<std::pair<int, int>> draws;

private:
    RandomByWeight::RangeSource previous_;
};

TEST_F(RomdIndexTest, WalksTheRunningTotal) {
    std::vector<int> w{3, 0, 2, 5};
    // The running totals are 3, 3, 5, 10. Draws 0 to 2 give index 0, 3 and 4 give index 2, and 5
    // to 9 give index 3. Index 1 has weight 0 and is never chosen.
    std::vector<int> expected{0, 0, 0, 2, 2, 3, 3, 3, 3, 3};
    for (int r = 0; r < 10; ++r) {
        next = r;
        EXPECT_EQ(RandomByWeight::RomdIndex(w), expected[r]) << r;
    }
    // The upper bound is the total and is itself excluded, so the draws run from 0 to 9.
    EXPECT_EQ(draws.front(), std::make_pair(0, 10));
}

TEST_F(RomdIndexTest, ZeroWeightsAndEmptyGiveZero) {
    EXPECT_EQ(RandomByWeight::RomdIndex(std::vector<int>{}), 0);
    EXPECT_EQ(RandomByWeight::RomdIndex(std::vector<int>{0, 0}), 0);
    EXPECT_TRUE(draws.empty());  // nothing to draw from: no draw
    next = 4;
    EXPECT_EQ(RandomByWeight::RomdIndex(std::vector<int>{0, 5, 0}), 1);
    next = 1;
    // With -4 taken as 0 the total is 2 and a draw of 1 falls to index 1. Added as it stands, it
    // would make the total -2.
    EXPECT_EQ(RandomByWeight::RomdIndex(std::vector<int>{-4, 2}), 1);  // negative counts as 0
}

TEST(RomdIndex, DefaultSourceDrawsEveryIndexFairly) {
    // Not used by name, but the default source draws from the world's random service.
    wex::World world;
    int counts[2] = {0, 0};
    for (int i = 0; i < 4000; ++i) ++counts[RandomByWeight::RomdIndex(std::vector<int>{1, 1})];
    // About 2000 hits are expected for each index; the margin of 300 is over nine standard
    // deviations, so chance will hardly fail the test.
    EXPECT_GT(counts[0], 1700);
    EXPECT_GT(counts[1], 1700);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(RandomByWeight::RomdIndex(std::vector<int>{0, 5, 0}), 1);
    // An empty or reversed range gives its lower bound instead of failing.
    EXPECT_EQ(RandomByWeight::Range(5, 5), 5);
    EXPECT_EQ(RandomByWeight::Range(5, 2), 5);
}

TEST(RomdIndex, DefaultSourceFollowsTheWorldSeed) {
    auto draws = [](std::uint32_t seed) {
        // Each call starts from a new world with its own seed, so no draws carry over from the
        // call before.
        wex::World world;
        world.service<wex::Random>().setSeed(seed);
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) out.push_back(RandomByWeight::RomdIndex(std::vector<int>{3, 1, 4, 1, 5}));
        return out;
    };
    EXPECT_EQ(draws(11), draws(11));
    EXPECT_NE(draws(11), draws(12));
}

struct UnitCase {
    const char* text;
    const char* abbreviated;
};
void PrintTo(const UnitCase& c, std::ostream* os) { *os << "\"" << c.text << "\""; }
class UnitText : public ::testing::TestWithParam<UnitCase> {};
TEST_P(UnitText, GetStringStr) { EXPECT_EQ(StringExtension::GetStringStr(GetParam().text), GetParam().abbreviated); }
// Each unit stands for three digits, which are cut off and not rounded: 1234 becomes 1K and 123456
// becomes 123K. Up to three digits stay as they are.
INSTANTIATE_TEST_SUITE_P(Table, UnitText,
                         ::testing::Values(UnitCase{"1", "1"}, UnitCase{"123", "123"}, UnitCase{"1234", "1K"},
                                           UnitCase{"123456", "123K"}, UnitCase{"1234567", "1M"},
                                           UnitCase{"1234567890", "1A"}, UnitCase{"", ""}));

TEST(StringExtension, DoubleAbbreviationAndBlankTests) {
    // Unlike the text version, this one keeps the fraction: 1234567 / 1000000 is 1.234567.
    EXPECT_EQ(StringExtension::GetDoubleStr(1234567), "1.234567M");
    EXPECT_EQ(StringExtension::GetDoubleStr(999), "999");
    // The units end at B here, which stands for 12 digits, so larger values grow in front of the
    // letter.
    EXPECT_EQ(StringExtension::GetDoubleStr(1e15), "1000B");
    // The map holds the power of ten for a unit, so K is 3 for 1000.
    EXPECT_EQ(StringExtension::mDic_Unit.at("K"), 3);
    EXPECT_EQ(StringExtension::mDic_Unit.at("M"), 6);
    // More digits than unit letters keep the extra digits in front of the last letter.
    EXPECT_EQ(StringExtension::GetStringStr(std::string(85, '1')), std::string(7, '1') + "Z");

    EXPECT_TRUE(StringExtension::IsNullStr(""));
    EXPECT_TRUE(StringExtension::IsNullStr("\t"));
    // Only empty text or one single tab counts; a space or a second tab makes it ordinary text.
    EXPECT_FALSE(StringExtension::IsNullStr("\t\t"));
    EXPECT_FALSE(StringExtension::IsNullStr(" "));
    wex::log::Capture capture;
    // True here means that the text has no content, and the kind found is logged: "n" for a
    // newline, "null" for empty text. Ordinary text gives false and logs nothing.
    EXPECT_TRUE(StringExtension::IsEffectStr("\n"));
    EXPECT_TRUE(StringExtension::IsEffectStr(""));
    EXPECT_FALSE(StringExtension::IsEffectStr("a"));
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0].text, "n");
    EXPECT_EQ(capture.lines()[1].text, "null");

    std::string buf;
    StringExtension::AddString(buf, "a");
    StringExtension::AddStringFormat(buf, "<{0}>", "b");
    EXPECT_EQ(buf, "a<b>");
    StringExtension::UpdateString(buf, "c");
    EXPECT_EQ(buf, "c");
    StringExtension::ResetString(buf);
    EXPECT_TRUE(buf.empty());
}

TEST(SmallHelpers, MathfArrayAndDictionary) {
    std::string a = "10", b = "9", c = "10";
    // The texts are compared as numbers: as plain strings "9" would be above "10". The result is a
    // reference to an argument, so the test compares addresses.
    EXPECT_EQ(&MathfExtension::Max(a, b), &a);
    EXPECT_EQ(&MathfExtension::Max(a, c), &c);  // ties give the second
    EXPECT_EQ(&MathfExtension::Min(b, a), &b);
    EXPECT_EQ(&MathfExtension::Min(a, c), &c);
    EXPECT_DOUBLE_EQ(MathfExtension::Value_F1(2.46), 2.5);
    EXPECT_DOUBLE_EQ(MathfExtension::Value_F1(-2.44), -2.4);

    std::vector<int> v{1, 2, 3};
    ArrayHelper::AddArrayElement(v, 4);
    ArrayHelper::AddArrayElement(v);
    ArrayHelper::DeleteArrayElement(v, 1);
    // Appending 4 and then a default 0 gives 1, 2, 3, 4, 0; deleting place 1 takes out the 2.
    EXPECT_EQ(v, (std::vector<int>{1, 3, 4, 0}));
    wex::log::Capture capture;
    ArrayHelper::DeleteArrayElement(v, 9);
    EXPECT_TRUE(capture.contains("invalid index in DeleteArrayElement: 9"));

    std::map<std::string, int> m;
    DictionaryExtension::AddData(m, std::string("a"), 1);
    DictionaryExtension::AddData(m, std::string("a"), 2);
    // Adding under an existing key replaces the value.
    EXPECT_EQ(DictionaryExtension::TryGet(m, std::string("a")), 2);
    DictionaryExtension::RemoveKey(m, std::string("a"));
    // A missing key gives the default value, so 0 cannot be told apart from a stored 0.
    EXPECT_EQ(DictionaryExtension::TryGet(m, std::string("a")), 0);
}

}  // namespace
