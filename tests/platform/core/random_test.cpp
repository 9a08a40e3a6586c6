/*
 * Checks a seeded random generator: repeatable sequences, the edges of its integer and float
 * ranges, and weighted choice. The repeatability tests compare whole sequences, so the number and
 * order of draws within them matter. The range and weight tests make thousands of draws from fixed
 * seeds, which keeps their outcome the same from run to run.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

using namespace wex;

namespace {

// Mixes four kinds of draw on one generator, 200 values in total, so the state left by one kind
// feeds the next. The integers stay at or below 100 and convert to float exactly, so a single
// vector can be compared with ==.
std::vector<float> mixedDraws(Random& r) {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(static_cast<float>(r.Range(0, 100)));
        out.push_back(r.Range(-1.5f, 2.5f));
        out.push_back(r.Value01());
        out.push_back(static_cast<float>(r.weightedIndex(std::vector<int>{1, 0, 3, 6})));
    }
    return out;
}

TEST(RandomTest, SameSeedGivesSameDraws) {
    Random a(42), b(42), c(43);
    auto first = mixedDraws(a);
    EXPECT_EQ(first, mixedDraws(b));
    EXPECT_NE(first, mixedDraws(c));
    // By now a has made 200 draws, so setting the seed has to rewind the sequence as well as store
    // the number.
    a.setSeed(42);
    EXPECT_EQ(first, mixedDraws(a));
    EXPECT_EQ(a.seed(), 42u);
}

// The mapping is ours, so these figures hold with every standard library; a change here breaks
// every recorded replay.
TEST(RandomTest, DrawsArePinnedAcrossPlatforms) {
    Random r(1234);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(r.Range(0, 1000));
    EXPECT_EQ(ints, (std::vector<int>{775, 171, 806, 365, 316, 564, 432, 625}));
    // This draw continues the stream after the eight integers. Adding or removing a draw above
    // changes the expected figure.
    EXPECT_FLOAT_EQ(r.Range(10.0f, 20.0f), 17.7997589f);
}

TEST(RandomTest, OneServicePerWorldStartingFromTheDefaultSeed) {
    World world;
    Random& r = world.service<Random>();
    // The same address both times means that users of one world share one stream.
    EXPECT_EQ(&r, &world.service<Random>());
    Random reference;
    EXPECT_EQ(r.seed(), Random::kDefaultSeed);
    // The first draw matching a fresh generator shows that the world has not used up any draws
    // beforehand. The wide span makes a chance match between different sequences very unlikely.
    EXPECT_EQ(r.Range(0, 1 << 30), reference.Range(0, 1 << 30));
}

struct IntRange {
    int a, b;
    std::set<int> allowed;  // empty: any value in [a, b)
};

class IntRangeTest : public ::testing::TestWithParam<IntRange> {};

TEST_P(IntRangeTest, StaysInHalfOpenRange) {
    const IntRange& c = GetParam();
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(c.a, c.b);
        // With b at or below a, no value can satisfy a <= v < b, so those rows rely on the allowed
        // set instead: {5, 3} must give just 5.
        if (c.b > c.a) {
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
        }
        seen.insert(v);
    }
    if (!c.allowed.empty()) {
        // Set equality checks both directions: nothing outside the set came up, and each listed
        // value did.
        EXPECT_EQ(seen, c.allowed);
    }
}

// For INT_MIN to INT_MAX the span is 4294967295, so computing b - a in a 32-bit int would
// overflow.
INSTANTIATE_TEST_SUITE_P(Edges, IntRangeTest,
                         ::testing::Values(IntRange{5, 5, {5}},             // empty range gives a
                                           IntRange{5, 3, {5}},             // reversed gives a
                                           IntRange{0, 1, {0}},             //
                                           IntRange{-3, -1, {-3, -2}},      //
                                           IntRange{50, 80, {}},            //
                                           IntRange{0, 4, {0, 1, 2, 3}},    // every value comes up
                                           IntRange{INT_MIN, INT_MAX, {}},  // widest span
                                           IntRange{INT_MAX - 1, INT_MAX, {INT_MAX - 1}}));

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    Random r(3);
    for (int i = 0; i < 2000; ++i) {
        float v = r.Range(0.8f, 1.2f);
        ASSERT_GE(v, 0.8f);
        ASSERT_LE(v, 1.2f);
        float back = r.Range(1.0f, -1.0f);  // reversed ends work too
        ASSERT_GE(back, -1.0f);
        ASSERT_LE(back, 1.0f);
        float u = r.Value01();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, WeightedChoiceFollowsWeights) {
    Random r(11);
    std::vector<int> counts(4);
    const std::vector<int> weights{1, 0, -5, 3};
    // The result is used directly as an index, which needs at least one positive weight; with none
    // the call returns -1.
    for (int i = 0; i < 4000; ++i) ++counts[r.weightedIndex(weights)];
    EXPECT_EQ(counts[1], 0);  // zero weight
    EXPECT_EQ(counts[2], 0);  // negative counts as zero
    // The usable weights are 1 and 3, so index 3 is expected in 3/4 of the draws. Over 4000 draws
    // the standard deviation is about 0.007, which puts the tolerance at more than four
    // deviations.
    EXPECT_NEAR(counts[3] / 4000.0, 0.75, 0.03);

    std::vector<int> fcounts(3);
    // The negative weight must be left out of the total as well: 1.5 / (0.5 + 1.5) = 0.75, whereas
    // adding -1 would shrink the total to 1.
    const std::vector<float> fw{0.5f, -1.0f, 1.5f};
    for (int i = 0; i < 4000; ++i) ++fcounts[r.weightedIndex(fw)];
    EXPECT_EQ(fcounts[1], 0);
    EXPECT_NEAR(fcounts[2] / 4000.0, 0.75, 0.03);
}

TEST(RandomTest, WeightedChoiceWithNothingToChooseIsMinusOne) {
    Random r;
    EXPECT_EQ(r.weightedIndex(std::vector<int>{}), -1);
    EXPECT_EQ(r.weightedIndex(std::vector<int>{0, 0}), -1);
    EXPECT_EQ(r.weightedIndex(std::vector<int>{-2, 0}), -1);
    EXPECT_EQ(r.weightedIndex(std::vector<float>{0.0f}), -1);
    EXPECT_EQ(r.weightedIndex(std::vector<int>{0, 0, 9}), 2);
    // The three weights add up to 6442450941, so a total kept in a 32-bit int would overflow.
    EXPECT_EQ(r.weightedIndex(std::vector<int>{INT_MAX, INT_MAX, INT_MAX}) >= 0, true);
}

}  // namespace
