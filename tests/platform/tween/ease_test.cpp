/*
 * Checks the easing curves against a table that gives each one's value at half progress. The same
 * table drives the test of exact end values and the one that turns names into curves and back.
 * Separate tests cover clamping and the symmetry of in-out curves.
 */
#include <gtest/gtest.h>

#include "platform/tween/ease.h"

using namespace wex;

namespace {

struct EaseCase {
    Ease ease;
    float atHalf;
};

// Values at t = 0.5 worked out by hand from each curve's formula.
const EaseCase kCases[] = {
    {Ease::Linear, 0.5f},       {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
    {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
    {Ease::InOutCirc, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndMatchesItsMidpoint) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(easeName(c.ease)));
        // The ends are compared exactly. InExpo shows why: 2^(10t - 10) gives 0.03125 at one half
        // but about 0.001 at 0, so the bare formula would miss its start.
        EXPECT_EQ(evaluateEase(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(evaluateEase(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(evaluateEase(c.ease, 0.5f), c.atHalf, 1e-6f);
    }
}

// OutBack passes 1 on its way, as its midpoint of 1.0876975 shows, so the limit applies to the
// progress and not to the result.
TEST(EaseTest, ProgressOutsideTheLoopIsClamped) {
    EXPECT_EQ(evaluateEase(Ease::OutBack, -0.5f), 0.0f);
    EXPECT_EQ(evaluateEase(Ease::OutBack, 1.5f), 1.0f);
}

TEST(EaseTest, InOutCurvesAreSymmetric) {
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutCirc, Ease::InOutBack,
                   Ease::InOutBounce, Ease::InOutExpo}) {
        SCOPED_TRACE(std::string(easeName(e)));
        // With InOutQuad, 0.25 gives 0.125 and 0.75 gives 0.875, which add up to 1.
        for (float t : {0.1f, 0.25f, 0.4f})
            EXPECT_NEAR(evaluateEase(e, t) + evaluateEase(e, 1 - t), 1.0f, 1e-5f);
    }
}

TEST(EaseTest, NamesRoundTrip) {
    for (const auto& c : kCases) {
        // Starts as Linear so that for the other curves the parser must really write its result.
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(parseEase(easeName(c.ease), parsed));
        EXPECT_EQ(parsed, c.ease);
    }
    Ease unused;
    EXPECT_FALSE(parseEase("OutSlowly", unused));
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
