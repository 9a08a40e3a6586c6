// The host's reward coefficient table.
#include "bridge/dyn_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {
// The interval is put in quotes but the value is inserted as it stands, so a caller can pass a
// number such as 1.5 or, with its own quotes, a text such as "NaN".
std::string row(int type, const char* interval, const char* value) {
    return std::string(R"({"coefficientType":)") + std::to_string(type) + R"(,"ecpmInterval":")" + interval +
           R"(","coefficientValue":)" + value + R"(,"maxValue":9,"minValue":1})";
}
}  // namespace

// The rows arrive unsorted to show that their order in the reply does not matter. The lower bound
// has to lie strictly below the eCPM: at 100 the band from 100 does not apply yet and the band
// from 50 gives 1.2, while 100.5 gives 1.5.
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
    // No row of this kind was added, so the default of 1 applies. On the next line a NaN eCPM also
    // ends at 1, as no lower bound compares below NaN.
    EXPECT_FLOAT_EQ(t.rate(RewDynType::Pig, 500), 1.0f);
    EXPECT_FLOAT_EQ(t.rate(RewDynType::Red, std::nanf("")), 1.0f);
}

// A second reply extends the list and does not replace it, and equal rows are not merged: one row,
// then two more, then an empty array leave three. The highest lower bound stands first.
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

// Three of the nine rows are taken: those from 0, from "abc" and from 40. The others fail on an
// interval without a comma, a bound beyond the float range, a NaN bound, a negative coefficient,
// an unknown kind and an absent kind. The row from 40 comes last in the text, so finding it first
// shows that sorting still happens after bad rows.
TEST(DynTable, BadRowsAreSkippedAndTheRestStillSorted) {
    DynTable t;
    std::string reply = "[" + row(3, "0,10", "1.1") + "," + row(3, "nocomma", "9") + "," + row(3, "1e39,2", "9") + "," +
                        row(3, "NaN,2", "9") + "," + row(3, "20,30", "-1") + "," + row(7, "20,30", "2") + "," +
                        R"({"ecpmInterval":"5,6","coefficientValue":2})" + "," + row(3, "abc,30", "1.3") + "," +
                        row(3, "40,50", "1.4") + "]";
    EXPECT_EQ(t.add(reply), 3);
    const auto& list = t.lists().at(RewDynType::Pig);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_FLOAT_EQ(list[0].min, 40);
    EXPECT_FLOAT_EQ(list[2].min, 0);  // "abc" reads as 0
    EXPECT_FLOAT_EQ(t.rate(RewDynType::Pig, 45), 1.4f);
}

// The coefficient pays as the host sends it: large ones too, and a row without one pays 0.
// Only values that cannot be a coefficient (negative, NaN, infinite, beyond the float range)
// leave the kind at its default of 1.
TEST(DynTable, CoefficientsAreUsedAsTheHostSendsThem) {
    struct Case {
        const char* name;
        std::string row;
        bool taken;
        float rate;  // at eCPM 50
    };
    // These two are written out because row() cannot leave the coefficient away. Both count as
    // taken and pay 0, which differs from a refused row, where the default of 1 remains.
    const std::string noValue = R"({"coefficientType":1,"ecpmInterval":"10,90"})";
    const std::string nullValue = R"({"coefficientType":1,"ecpmInterval":"10,90","coefficientValue":null})";
    const Case cases[] = {
        {"plain", row(1, "10,90", "1.5"), true, 1.5f},
        {"zero", row(1, "10,90", "0"), true, 0.0f},
        {"above a thousand", row(1, "10,90", "2500"), true, 2500.0f},
        {"a million", row(1, "10,90", "1e6"), true, 1e6f},
        {"missing", noValue, true, 0.0f},
        {"null", nullValue, true, 0.0f},
        {"negative", row(1, "10,90", "-0.5"), false, 1.0f},
        {"beyond float", row(1, "10,90", "1e39"), false, 1.0f},
        {"NaN text", row(1, "10,90", "\"NaN\""), false, 1.0f},
        {"infinity text", row(1, "10,90", "\"inf\""), false, 1.0f},
        {"no number", row(1, "10,90", "\"abc\""), false, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new table for each case, as rows add up and one taken earlier would otherwise still
        // supply a rate.
        DynTable t;
        EXPECT_EQ(t.add("[" + c.row + "]"), c.taken ? 1 : 0);
        EXPECT_FLOAT_EQ(t.rate(RewDynType::Red, 50), c.rate);
    }
}

// The texts cover an empty reply, an object, a cut-off array, a JSON null and plain nonsense. Not
// even an empty list for a kind may be left behind.
TEST(DynTable, ReplyThatIsNoArrayAddsNothing) {
    DynTable t;
    for (const char* bad : {"", "{}", "[1,", "null", "]["}) EXPECT_EQ(t.add(bad), 0) << bad;
    EXPECT_TRUE(t.lists().empty());
}
