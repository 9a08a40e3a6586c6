// The sign-in's day rules and its cycle, on the managers alone (no panels): which clock moves
// open a new day, that a signed day is not re-opened, and that the cycle of 15 days advances
// once per signed day and starts afresh after day 15.
#include <gtest/gtest.h>

#include "activities/daily/show_daily_info_data_control.h"
#include "foundation/core/daily_reset.h"
#include "activities/sign/sign_data_control.h"
#include "activities/sign/sign_panel.h"
#include "../activities_fixture.h"

namespace {

using wex::DateTime;

// A kind without a reward: the cycle's bookkeeping without the reward pop-ups.
constexpr auto kNoReward = static_cast<SignDataControl::AwardType>(3);

TEST(ActivitiesDayRule, OnlyALaterCalendarDateIsANewDay) {
    struct Case {
        DateTime stored, now;
        bool later;
    };
    const Case cases[] = {
        {DateTime(2024, 3, 10, 23, 59, 59), DateTime(2024, 3, 11, 0, 0, 0), true},
        {DateTime(2024, 3, 10, 0, 0, 0), DateTime(2024, 3, 10, 23, 59, 59), false},
        {DateTime(2024, 3, 10, 12, 0, 0), DateTime(2024, 3, 9, 12, 0, 0), false},    // set back a day
        {DateTime(2024, 2, 10, 12, 0, 0), DateTime(2024, 1, 20, 12, 0, 0), false},   // back, later day of month
        {DateTime(2024, 12, 31, 12, 0, 0), DateTime(2025, 1, 1, 0, 0, 0), true},     // over a year end
        {DateTime(2025, 1, 1, 12, 0, 0), DateTime(2024, 12, 31, 12, 0, 0), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DailyReset::IsNewDay(c.stored, c.now), c.later) << c.stored.ToString() << " -> " << c.now.ToString();
}

class SignRulesTest : public ActivitiesTest {
protected:
    SignDataControl& loadSign() {
        auto& s = SignDataControl::Instance();
        world.runFor(0.55);
        EXPECT_TRUE(s.mdata);
        return s;
    }
    void restartOn(int d) {
        device_.set(DateTime(2024, 3, d, 12, 0, 0, wex::DateTimeKind::Utc));
        GameTime::GameClock::Reset();
        SignDataControl::Depose();
        ShowDailyInfoDataControl::Depose();
    }
};

TEST_F(SignRulesTest, AClockSetBackKeepsTodaysSignClosedAndTheGiftsClaimed) {
    SignData old;
    old.indexSign = 5;
    old.signDay = 4;
    old.canSign = false;
    old.timeLastSign = day(12);  // signed on the 12th; the device now says the 10th
    old.onLineGetDic = {{1, true}, {2, true}, {3, false}, {4, false}, {5, false}};
    store(SignDataControl::local_key, old);
    ShowDailyInfoData daily;
    daily.lastTime = day(12);
    daily.dailyShowPigPanel = 1;
    store(ShowDailyInfoDataControl::local_key, daily);

    auto& s = loadSign();
    EXPECT_FALSE(s.mdata->canSign) << "no second reward for the 12th";
    EXPECT_EQ(s.mdata->signDay, 4);
    EXPECT_EQ(s.CanGetIndex(), 3) << "claimed gifts stay claimed";
    auto& d = ShowDailyInfoDataControl::Instance();
    EXPECT_EQ(d.mdata.dailyShowPigPanel, 1) << "the daily counters are not reset";
    EXPECT_EQ(d.mdata.lastTime.ToString(), day(12).ToString());
    EXPECT_FALSE(s.mdata->canSign);
}

TEST_F(SignRulesTest, TheDailyRecordsNewDayReopensOnlyASignOfAnEarlierDay) {
    for (bool signedToday : {true, false}) {
        SCOPED_TRACE(signedToday);
        restartOn(10);
        SignData old;
        old.indexSign = 3;
        old.canSign = false;
        old.timeLastSign = signedToday ? day(10, 8) : day(9);
        store(SignDataControl::local_key, old);
        ShowDailyInfoData daily;
        daily.lastTime = day(9);
        store(ShowDailyInfoDataControl::local_key, daily);
        auto& s = loadSign();
        s.mdata->canSign = false;  // as after today's sign
        ShowDailyInfoDataControl::Instance();  // its first use today comes after the sign
        EXPECT_EQ(s.mdata->canSign, !signedToday);
    }
}

TEST_F(SignRulesTest, FifteenSignedDaysRunTheCycleOnceAndDaySixteenIsDayOne) {
    for (int d = 1; d <= 16; ++d) {
        SCOPED_TRACE(d);
        restartOn(d);
        auto& s = loadSign();
        ASSERT_TRUE(s.mdata->canSign) << "each new day opens the sign";
        const int expected = d <= 15 ? d : 1;
        EXPECT_EQ(s.mdata->indexSign, expected);
        EXPECT_EQ(s.mdata->signDay, expected);
        s.AddSignIndex(kNoReward);
        s.AddSignIndex(kNoReward);  // a second completion the same day
        EXPECT_FALSE(s.mdata->canSign);
        EXPECT_EQ(s.mdata->indexSign, d == 15 ? 1 : expected + 1) << "one step per day";
        EXPECT_EQ(stored<SignData>(SignDataControl::local_key).indexSign, s.mdata->indexSign) << "saved";
        if (d == 15) {
            EXPECT_EQ(s.CanGetIndex(), 1) << "a new cycle brings fresh gifts";
        }
        restartOn(d);  // a second start the same day keeps the sign closed
        EXPECT_FALSE(loadSign().mdata->canSign);
    }
}

TEST(SignAwardText, TheNextCashDayIsNamedByItsGap) {
    const char* tail = "</color><color=#8f504e>签到,可获得</color><color=#ff4345>现金奖励</color>";
    struct Case {
        int gap;
        bool today;
        std::string head;
    };
    const Case cases[] = {{1, true, "今天"}, {1, false, "明天"}, {2, false, "后天"}, {3, false, "三天后"},
                          {11, false, "十一天后"}, {2, true, "今天"}};
    for (const auto& c : cases)
        EXPECT_EQ(SignPanel::AwardText(c.gap, c.today), "<color=#ff4345>" + c.head + tail) << c.gap;
}

}  // namespace
