// The 0.5 s device-time ticker and the shared 60 s cooldown of the online envelope buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/core/time_extension.h"
#include "progress_fixture.h"

using wex::DateTime;
using wex::OnLineCutTimeControl;
using wex::TimeClock;

namespace {

class ClocksTest : public ProgressTest {};

TEST_F(ClocksTest, TickerPublishesTheDeviceTimeEveryHalfSecondStartingHalfASecondLater) {
    std::vector<DateTime> seen;
    auto watch = TimeClock::NowTimeListening.subscribe([&](const DateTime& t) { seen.push_back(t); });
    // Subscribing delivers the current value at once, so the list already holds one entry before
    // the ticker exists.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], DateTime::MinValue()) << "the starting value is not a tick";

    DateTime start = now();
    TimeClock::NowTimeSenderInit();
    // A frame is 1/60 s, so 29 frames fall just short of the half second and the 30th completes
    // it.
    world.runFrames(29);
    EXPECT_EQ(seen.size(), 1u);
    world.runFrames(1);
    EXPECT_EQ(seen.size(), 2u) << "the first tick comes at exactly 0.5 s";
    // One more second brings two ticks, for four entries in all: the starting value, then 0.5 s,
    // 1.0 s and 1.5 s.
    world.runFrames(60);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1], start.AddSeconds(0.5));
    EXPECT_EQ(seen[3], start.AddSeconds(1.5));
}

TEST_F(ClocksTest, StartingTheTickerAgainKeepsOneTicker) {
    int ticks = 0;
    auto watch = TimeClock::NowTimeListening.subscribe([&](const DateTime&) { ++ticks; });
    TimeClock::NowTimeSenderInit();
    TimeClock::NowTimeSenderInit();
    world.runFor(1.0);
    // One call comes from subscribing and two from the ticks at 0.5 s and 1.0 s. Two tickers
    // running side by side would give 5.
    EXPECT_EQ(ticks, 1 + 2);
}

TEST_F(ClocksTest, InitRunsTheCatResetWithTheDeviceTime) {
    std::vector<DateTime> resets;
    // The reset is reached through a replaceable link, so the test can record the call without the
    // real cat code behind it.
    wex::ProgressLinks::Get().catDailyReset = [&](const DateTime& t) { resets.push_back(t); };
    TimeClock::Init();
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(resets[0], now());
}

TEST_F(ClocksTest, DayTests) {
    struct Case {
        DateTime a, b;
        bool same, continuous;
    };
    // A pair on the same day also counts as continuous. In the leap year 2024, 29 February is
    // followed by 1 March, but 28 February is not. The same date a year apart is neither the same
    // day nor the next.
    const Case cases[] = {
        {DateTime(2024, 3, 1, 0, 0, 0), DateTime(2024, 3, 1, 23, 59, 59), true, true},
        {DateTime(2024, 2, 29, 23, 59, 59), DateTime(2024, 3, 1, 0, 0, 0), false, true},
        {DateTime(2024, 2, 28, 12, 0, 0), DateTime(2024, 3, 1, 12, 0, 0), false, false},
        {DateTime(2023, 3, 1), DateTime(2024, 3, 1), false, false},
        // Only the day of the month is compared for the next day: a month later still counts.
        {DateTime(2024, 1, 5), DateTime(2024, 2, 6), false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeClock::IsSameDay(c.a, c.b), c.same) << c.a.ToString() << " / " << c.b.ToString();
        EXPECT_EQ(TimeClock::IsContinuouDay(c.a, c.b), c.continuous) << c.a.ToString() << " / " << c.b.ToString();
    }
}

class CooldownTest : public ProgressTest {
protected:
    // The cooldown is one shared instance. This reference is valid until Depose drops it.
    OnLineCutTimeControl& cd = OnLineCutTimeControl::Instance();
    static std::string text(int s) { return TimeExtension::Second_TransFrom_Math(s); }
};

TEST_F(CooldownTest, IdleUntilStartedThenCountsDownSixtySeconds) {
    EXPECT_TRUE(cd.canGet.value());
    EXPECT_EQ(cd.backTime, 60);

    std::vector<std::string> texts;
    auto watch = cd.cutTime.subscribe([&](const std::string& t) { texts.push_back(t); });
    // Drops the text delivered on subscribing, so the list holds just what the countdown itself
    // publishes.
    texts.clear();
    cd.ToBackTime();
    EXPECT_FALSE(cd.canGet.value());
    EXPECT_EQ(cd.cutTime.value(), text(60)) << "the text of 60 shows at once";

    world.runFor(1.0);
    EXPECT_EQ(cd.backTime, 59);
    EXPECT_EQ(cd.cutTime.value(), text(59));
    // 1 + 58 seconds leave 1 on the count, the last point at which collecting must still be
    // refused.
    world.runFor(58.0);
    EXPECT_EQ(cd.backTime, 1);
    EXPECT_FALSE(cd.canGet.value());
    world.runFor(1.0);
    EXPECT_EQ(cd.backTime, 0);
    EXPECT_TRUE(cd.canGet.value()) << "collecting is allowed again 60 s later";
    EXPECT_FALSE(cd.mInterval.active()) << "the interval stops at 0";
    // The texts for 60 down to 0, both ends included, make 61, so no second is published twice or
    // left out.
    ASSERT_EQ(texts.size(), 61u);
    EXPECT_EQ(texts.front(), text(60));
    EXPECT_EQ(texts.back(), text(0));

    world.runFor(5.0);
    EXPECT_EQ(cd.backTime, 0);
    EXPECT_TRUE(cd.canGet.value());
}

TEST_F(CooldownTest, ARestartWhileCountingRunsTwoIntervalsOnOneCount) {
    cd.ToBackTime();
    world.runFor(10.0);
    EXPECT_EQ(cd.backTime, 50);
    // The first interval is not cancelled, so from here two of them take one each per second. The
    // count goes from 60 to 40 in 10 s, and the next 20 s use up the remaining 40.
    cd.ToBackTime();
    EXPECT_EQ(cd.backTime, 60);
    EXPECT_FALSE(cd.canGet.value());
    world.runFor(10.0);
    EXPECT_EQ(cd.backTime, 40) << "both intervals count the one backTime down";
    world.runFor(20.0);
    EXPECT_EQ(cd.backTime, 0);
    EXPECT_TRUE(cd.canGet.value());
    world.runFor(5.0);
    EXPECT_EQ(cd.backTime, 0) << "neither interval goes below 0";
}

TEST_F(CooldownTest, ADroppedInstanceStopsCounting) {
    cd.ToBackTime();
    // After this the fixture's reference points at the dropped object, so the checks below ask
    // Instance() again and get a fresh, idle cooldown.
    OnLineCutTimeControl::Depose();
    world.runFor(3.0);  // the dropped instance's interval must not touch freed memory
    EXPECT_TRUE(OnLineCutTimeControl::Instance().canGet.value());
    EXPECT_EQ(OnLineCutTimeControl::Instance().backTime, 60);
}

}  // namespace
