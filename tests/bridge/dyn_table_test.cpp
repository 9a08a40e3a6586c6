// The host's reward coefficient table.
#include "bridge/dyn_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {
std::string row(int type, const char* interval, const char* value) {
    return std::string(R"({"coefficientType":)") + std::to_string(type) + R"(,"ecpmInterval":")" + interval +
           R"(","coefficientValue":)" + value + R"(,"maxValue":9,"minValue":1})";
}
}  // namespace

TEST(DynTable, BandWithTheHighestLowerBoundBelowTheEcpmApplies) {
    DynTable t;
    EXPECT_EQ(t.add("[" + row(1, "100,200", "1.5") + "," + row(1, "0,50", "1.0") + "," + row(1, "50,100", "1.2") + "]"), 3);
    struct Case {
        float ecpm, rate;
    };
    for (auto c : {Case{100, 1.2f}, Case{100.5f, 1.5f}, Case{0, 1.0f}, Case{0.1f, 1.0f}, Case{51, 1.2f}}) {
        SCOPED_TRACE(c.ecpm);
        EXPECT_FLOAT_EQ(t.rate(RewDynType::Red, c.ecpm), c.rate);
    }
    EXPECT_FLOAT_EQ(t.rate(RewDynType::Pig, 500), 1.0f);
    EXPECT_FLOAT_EQ(t.rate(RewDynType::Red, std::nanf("")), 1.0f);
}

TEST(DynTable, RepliesAddUpAndStaySorted) {
    DynTable t;
    t.add("[" + row(2, "0,50", "2") + "]");
    t.add("[" + row(2, "0,50", "2") + "," + row(2, "80,90", "3") + "]");
    t.add("[]");
    const auto& list = t.lists().at(RewDynType::Large);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_FLOAT_EQ(list[0].min, 80);
    EXPECT_FLOAT_EQ(t.rate(RewDynType::Large, 85), 3);
}

TEST(DynTable, BadRowsAreSkippedAndTheRestStillSorted) {
    DynTable t;
    std::string reply = "[" + row(3, "0,10", "1.1") + "," + row(3, "nocomma", "9") + "," + row(3, "1e39,2", "9") + "," +
                        row(3, "NaN,2", "9") + "," + row(3, "20,30", "-1") + "," + row(3, "20,30", "1e9") + "," +
                        row(7, "20,30", "2") + "," + R"({"ecpmInterval":"5,6","coefficientValue":2})" + "," +
                        row(3, "abc,30", "1.3") + "," + row(3, "40,50", "1.4") + "]";
    EXPECT_EQ(t.add(reply), 3);
    const auto& list = t.lists().at(RewDynType::Pig);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_FLOAT_EQ(list[0].min, 40);
    EXPECT_FLOAT_EQ(list[2].min, 0);  // "abc" reads as 0
    EXPECT_FLOAT_EQ(t.rate(RewDynType::Pig, 45), 1.4f);
}

TEST(DynTable, ReplyThatIsNoArrayAddsNothing) {
    DynTable t;
    for (const char* bad : {"", "{}", "[1,", "null", "]["}) EXPECT_EQ(t.add(bad), 0) << bad;
    EXPECT_TRUE(t.lists().empty());
}
