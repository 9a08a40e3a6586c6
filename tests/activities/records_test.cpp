// The activities' records: day tests on the pinned device clock and on server time, the wheel's
// cash tiers, the daily first-video marks, the sign-in manager's delayed load and countdown, and
// the order widget's count.
#include "activities_fixture.h"
#include "platform/core/error.h"

namespace {

using wex::DateTime;

// --- lottery ---

TEST_F(ActivitiesTest, ANewInstallGetsTheWheelsDefaultsStampedNowAndSaved) {
    auto& m = LotteryDataManger::Instance();
    EXPECT_EQ(m.mdata.lotteryPaper, 1);
    EXPECT_EQ(m.mdata.limitPaper, 10);
    EXPECT_EQ(m.mdata.totalLottery, 0);
    EXPECT_EQ(m.mdata.cashNum, 0);
    EXPECT_EQ(m.mdata.lastDataTime.ToString(), "2024-03-10 12:00:00");
    // Nothing calls SaveData here, so a stamp found in the store shows that making the manager
    // writes the new record itself.
    EXPECT_EQ(stored<LotteryData>(LotteryDataManger::Local_Key).lastDataTime.ToString(), "2024-03-10 12:00:00");
}

TEST_F(ActivitiesTest, TheWheelResetsItsCostAndTodaysCashDrawsOnALaterCalendarDayOnly) {
    struct Case {
        DateTime stamp;
        bool reset;
    };
    // Today is 10 March, noon. The date decides, not the time elapsed: 23:59:59 on the 9th resets
    // after about twelve hours, while 00:00:00 on the 10th, one second later, does not.
    const Case cases[] = {
        {DateTime(2024, 3, 9, 23, 59, 59), true},  {DateTime(2024, 3, 10, 0, 0, 0), false},
        {DateTime(2024, 3, 10, 23, 0, 0), false},  {DateTime(2023, 3, 10, 12, 0, 0), true},  // same day, other year
        // A stamp after today: the clock was set back. That is no new day, or setting the clock back
        // a day would grant a second cash draw; the stamp stays.
        {DateTime(2024, 4, 10, 12, 0, 0), false}, {DateTime(2024, 3, 11, 0, 0, 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stamp.ToString());
        LotteryData old;
        old.lastDataTime = c.stamp;
        // 4 and 2 differ from the reset values 1 and 0, so a kept field can be told from a reset
        // one.
        old.lotteryPaper = 4;
        old.todayCashNum = 2;
        old.totalLottery = 7;
        old.fillPro = 130;
        old.cashNum = 0.5f;
        // The record has to be in the store before Instance() runs, because the day test happens
        // while the manager is made. Depose drops the manager of the previous case.
        store(LotteryDataManger::Local_Key, old);
        LotteryDataManger::Depose();
        auto& d = LotteryDataManger::Instance().mdata;
        EXPECT_EQ(d.lotteryPaper, c.reset ? 1 : 4);
        EXPECT_EQ(d.todayCashNum, c.reset ? 0 : 2);
        EXPECT_EQ(d.lastDataTime.ToString(), c.reset ? "2024-03-10 12:00:00" : c.stamp.ToString());
        // The ticket total, the bar and the tier are no daily values: they survive in both kinds
        // of case.
        EXPECT_EQ(d.totalLottery, 7);
        EXPECT_EQ(d.fillPro, 130);
        EXPECT_EQ(d.cashNum, 0.5f);
        EXPECT_EQ(stored<LotteryData>(LotteryDataManger::Local_Key).lotteryPaper, d.lotteryPaper);
    }
}

TEST_F(ActivitiesTest, TheDayTestReadsTheGameClockNotTheDevice) {
    serverTimeIs(DateTime(2024, 3, 11, 1, 0, 0, wex::DateTimeKind::Utc));  // the device still says the 10th
    LotteryData old;
    // By the device clock this stamp is from today and the cost would stay 3. By server time it is
    // already the 11th, so the cost returns to 1 and the new stamp carries the server's day.
    old.lastDataTime = DateTime(2024, 3, 10, 8, 0, 0);
    old.lotteryPaper = 3;
    store(LotteryDataManger::Local_Key, old);
    auto& d = LotteryDataManger::Instance().mdata;
    EXPECT_EQ(d.lotteryPaper, 1);
    EXPECT_EQ(d.lastDataTime.Day(), 11);
}

TEST_F(ActivitiesTest, AnUnreadableStoredDateStartsTheWheelAfresh) {
    // The ticket total is readable by itself, yet one bad date discards the whole record: the
    // total comes back as 0, not 9.
    store_.SaveText(LotteryDataManger::Local_Key, R"({"lastDataTime":"yesterday","totalLottery":9})");
    auto& d = LotteryDataManger::Instance().mdata;
    EXPECT_EQ(d.totalLottery, 0);
    EXPECT_EQ(d.lastDataTime.ToString(), "2024-03-10 12:00:00");
}

TEST_F(ActivitiesTest, TicketsAndTheCashBarAreSavedAtOnceAndTheBarIsNotCapped) {
    auto& m = LotteryDataManger::Instance();
    m.AddLotteryPaper(2);
    EXPECT_TRUE(LotteryPanel::isShowPanel);
    m.AddFillPro(60);
    m.AddFillPro(55.5f);
    // The manager is made again so that the sums below come from storage: 2 tickets, and 60 + 55.5
    // = 115.5 on the bar.
    LotteryDataManger::Depose();
    auto& again = LotteryDataManger::Instance();
    EXPECT_EQ(again.mdata.totalLottery, 2);
    EXPECT_FLOAT_EQ(again.mdata.fillPro, 115.5f);
    again.UseLotteryPaper();
    again.UseLotteryPaper();
    again.UseLotteryPaper();  // none left: nothing taken
    // Three uses of two tickets end at 0, not -1.
    EXPECT_EQ(again.mdata.totalLottery, 0);
}

TEST_F(ActivitiesTest, TheCashTierFollowsTheEcpmAndIsPublishedToTheOrderWidget) {
    struct Case {
        float ecpm;
        float tier;
    };
    // Upper bounds belong to the lower tier: exactly 100 still gives 0.3 and exactly 200 gives
    // 0.5. Only 0 gives no tier, as 0.01 already earns 0.3.
    const Case cases[] = {{0, 0}, {0.01f, 0.3f}, {100, 0.3f}, {100.01f, 0.5f}, {200, 0.5f}, {200.01f, 1}, {5000, 1}};
    auto& m = LotteryDataManger::Instance();
    // Declared before the subscription, so it is destroyed after it; the callback writes to it by
    // reference.
    std::vector<float> published;
    auto sub = OrderSystemControl::Instance().awardType.subscribe([&](const float& t) { published.push_back(t); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ecpm);
        m.SetLoteryEcpm(c.ecpm);
        EXPECT_EQ(m.mdata.loteryEcpm, c.ecpm);
        EXPECT_EQ(m.mdata.cashNum, c.tier);
        EXPECT_EQ(OrderSystemControl::Instance().awardType.value(), c.tier);
        auto saved = stored<LotteryData>(LotteryDataManger::Local_Key);
        EXPECT_EQ(saved.loteryEcpm, c.ecpm);
        EXPECT_EQ(saved.cashNum, c.tier);
    }
    // Seven calls leave four entries, since 100 after 0.01, 200 after 100.01 and 5000 after 200.01
    // repeat the tier already published.
    EXPECT_EQ(published, (std::vector<float>{0, 0.3f, 0.5f, 1}));  // notified on changes only
    m.SetLoteryEcpm(-5);  // a negative eCPM keeps the tier
    EXPECT_EQ(m.mdata.cashNum, 1);
}

TEST_F(ActivitiesTest, PrizeLookupsFallBackWhenNoRowMatches) {
    auto& m = LotteryDataManger::Instance();
    ASSERT_FALSE(m.mLotteryConfigs().empty());
    // The expected values are read from the loaded row, so the table's numbers may change as long
    // as the second row stays the one for hb.
    const auto& hb = *m.mLotteryConfigs()[1];
    EXPECT_EQ(m.RewardMoudle(LotteryDataManger::AwardType::hb), hb.AwardCoe());
    EXPECT_EQ(m.AwardValue(LotteryDataManger::AwardType::hb), hb.AwardNum());
    // No row has the type 99. The lookups then answer with 1 and 0 instead of throwing.
    EXPECT_EQ(m.RewardMoudle(static_cast<LotteryDataManger::AwardType>(99)), 1);
    EXPECT_EQ(m.AwardValue(static_cast<LotteryDataManger::AwardType>(99)), 0);
}

// --- order widget ---

TEST_F(ActivitiesTest, TheOrderWidgetsNewRecordComesFromTheLevelSourceAndItsCountRestarts) {
    auto& o = OrderSystemControl::Instance();
    EXPECT_EQ(o.mdata.targetlevlel, 5);
    EXPECT_EQ(o.mdata.mListLevel, (std::vector<int>{5, 12, 20}));
    // Set before the target is passed, because the next target is worked out from the unlocked
    // level at that moment: 12 - 5 = 7.
    unlockLevel = 6;  // next raffle 12, the one before 5: gap 7
    o.AddOrderLevel(4);
    EXPECT_EQ(o.mdata.Orderlevel, 4);
    o.AddOrderLevel(10);  // past the target: back to 0, no carry
    EXPECT_EQ(o.mdata.Orderlevel, 0);
    EXPECT_EQ(o.mdata.targetlevlel, 7);
    EXPECT_EQ(o.unLockLevel.value(), 0);
    unlockLevel = 25;  // no raffle level above: the next target is 0
    // Reaching the target exactly is enough to count as passing it: 7 against a target of 7 moves
    // on to the next one.
    o.AddOrderLevel(7);
    EXPECT_EQ(o.mdata.targetlevlel, 0);
    // With a target of 0 any count has already reached it, so adding 1 ends at 0 again.
    o.AddOrderLevel(1);  // every later pass restarts the count
    EXPECT_EQ(o.mdata.Orderlevel, 0);
    EXPECT_EQ(stored<OrderSystemData>(OrderSystemControl::local_Key).targetlevlel, 0);
}

TEST_F(ActivitiesTest, WithoutALevelSourceOnlyAStoredOrderRecordLoads) {
    OrderSystemControl::Levels = {};
    // A new record needs the level source. The failed attempt leaves no half-made manager behind:
    // the Instance() call below tries again and succeeds once a record is stored.
    EXPECT_THROW(OrderSystemControl::Instance(), wex::GameError);
    OrderSystemData kept{2, 9, {9, 30}};
    store(OrderSystemControl::local_Key, kept);
    EXPECT_EQ(OrderSystemControl::Instance().mdata.mListLevel, (std::vector<int>{9, 30}));
}

// --- daily record ---

TEST_F(ActivitiesTest, TheDailyRecordResetsItsCountersOnANewDayAndReopensTheSign) {
    // The sign-in manager must be loaded before the daily record is made, because the daily
    // record's new-day step reopens the sign in the sign-in's own record.
    SignDataControl::Instance();
    world.runFor(0.6);  // the sign-in record loads
    ASSERT_TRUE(SignDataControl::Instance().mdata);
    SignDataControl::Instance().mdata->canSign = false;
    SignDataControl::Instance().mdata->timeLastSign = day(9);  // signed yesterday

    ShowDailyInfoData old;
    old.lastTime = day(9);
    old.dailyShowSignPanel = 2;
    old.dailyShowPigPanel = 1;
    old.dailyShowSevenPanel = 3;
    old.normalShowSevenPanel = 1;
    old.dailyVedio = 1;
    old.dailyEpm = 88;
    store(ShowDailyInfoDataControl::local_key, old);
    auto& d = ShowDailyInfoDataControl::Instance().mdata;
    EXPECT_EQ(d.lastTime.ToString(), "2024-03-10 12:00:00");
    EXPECT_EQ(d.dailyShowSignPanel + d.dailyShowPigPanel + d.dailyShowSevenPanel, 0);
    // Only the three daily panel counters are cleared; this one runs on across days.
    EXPECT_EQ(d.normalShowSevenPanel, 1);
    EXPECT_EQ(d.dailyVedio, 1);  // never reset
    EXPECT_EQ(d.dailyEpm, 88);
    EXPECT_TRUE(SignDataControl::Instance().mdata->canSign);

    // The same day again changes nothing.
    ShowDailyInfoDataControl::Depose();
    // Closed by hand while its last sign is still dated the 9th, so a second new-day step would
    // open it again. It stays closed because the daily record now carries today's date.
    SignDataControl::Instance().mdata->canSign = false;
    EXPECT_EQ(ShowDailyInfoDataControl::Instance().mdata.lastTime.ToString(), "2024-03-10 12:00:00");
    EXPECT_FALSE(SignDataControl::Instance().mdata->canSign);
}

TEST_F(ActivitiesTest, TheDaysFirstVideoIsMarkedOnceAndOnlyThenTakesTheEcpm) {
    auto& m = ShowDailyInfoDataControl::Instance();
    // An eCPM that arrives before the mark is dropped, not kept for later.
    m.SetDailyFirstEcpm(70);  // no mark yet
    EXPECT_EQ(m.mdata.dailyEpm, 0);
    m.SetDailyVedio(1);
    m.SetDailyVedio(5);  // already marked
    // The second call would show as 5 if it replaced the mark, or as 6 if it added to it.
    EXPECT_EQ(m.mdata.dailyVedio, 1);
    m.SetDailyFirstEcpm(210);
    EXPECT_EQ(m.mdata.dailyEpm, 210);
    EXPECT_TRUE(m.IsShowSevenDayCash());
    auto saved = stored<ShowDailyInfoData>(ShowDailyInfoDataControl::local_key);
    EXPECT_EQ(saved.dailyVedio, 1);
    EXPECT_EQ(saved.dailyEpm, 210);
}

// --- sign-in ---

TEST_F(ActivitiesTest, SignInLoadsHalfASecondAfterItsFirstInitAndLaterInitsDoNothing) {
    auto& s = SignDataControl::Instance();
    s.Init();
    // The record stays null and the rows empty until the delayed load has run, so users of the
    // manager must allow for that gap.
    EXPECT_FALSE(s.mdata);
    EXPECT_TRUE(s.mSignRedConfigs.empty());
    // 0.45 s stops short of the half-second delay and the next 0.1 s crosses it. The Init call
    // above did not push the load back.
    world.runFor(0.45);
    EXPECT_FALSE(s.mdata);
    world.runFor(0.1);
    ASSERT_TRUE(s.mdata);
    EXPECT_EQ(s.mSignRedConfigs.size(), 15u);
    EXPECT_EQ(s.nowTimeType.value(), SignDataControl::TimeType::Playing);
    EXPECT_EQ(s.ActiveRemainTime.value(), "01:00");
    EXPECT_TRUE(store_.Has(SignDataControl::local_key));

    // A later Init neither reloads nor restarts anything.
    s.mdata->indexSign = 9;
    // The 9 is only in memory, so a reload would overwrite it. The clock loses a single second,
    // which shows one countdown still running, neither doubled nor set back to 01:00.
    s.Init();
    world.runFor(1.05);
    EXPECT_EQ(s.mdata->indexSign, 9);
    EXPECT_EQ(s.ActiveRemainTime.value(), "00:59");
}

TEST_F(ActivitiesTest, TheGiftCountdownStopsOneTickAfterZeroAndAClaimStartsTheNext) {
    auto& s = SignDataControl::Instance();
    world.runFor(0.55);
    // Sixty ticks bring 01:00 down to 00:00, but the state is still Playing; it takes one more
    // tick to switch to Stop.
    world.runFor(60.0);
    EXPECT_EQ(s.ActiveRemainTime.value(), "00:00");
    EXPECT_EQ(s.nowTimeType.value(), SignDataControl::TimeType::Playing);
    world.runFor(1.0);
    EXPECT_EQ(s.nowTimeType.value(), SignDataControl::TimeType::Stop);

    // Claims gift 1 and saves it. Gift 2 is now next, and since the countdown had stopped, its
    // three minutes start here.
    s.SetOnline();
    EXPECT_EQ(s.CanGetIndex(), 2);
    EXPECT_EQ(s.ActiveRemainTime.value(), "03:00");
    EXPECT_EQ(s.nowTimeType.value(), SignDataControl::TimeType::Playing);
    EXPECT_TRUE(stored<SignData>(SignDataControl::local_key).onLineGetDic.at(1));
    s.SetOnline();  // claimed while counting: the running countdown goes on
    EXPECT_EQ(s.CanGetIndex(), 3);
    world.runFor(1.0);
    // Gift 3 is next by now, but the clock still runs down gift 2's 03:00. A restart would have
    // shown a time near gift 3's 05:00.
    EXPECT_EQ(s.ActiveRemainTime.value(), "02:59");
}

TEST_F(ActivitiesTest, SignInNewDayReopensTheSignAndGiftsAndEndsAFinishedCycle) {
    struct Case {
        int indexSign;
        DateTime last;
        int expectIndex;
        int expectDay;
        bool reopened;
    };
    // On a new day signDay takes over indexSign, so the stored 2 becomes 4. An index of 16 lies
    // past the 15 days and gives a fresh record at 1. On the same day signDay keeps its 2.
    const Case cases[] = {
        {4, day(9), 4, 4, true},
        {16, day(9), 1, 1, true},   // the cycle was finished: a new record
        {4, day(10, 1), 4, 2, false},  // same day: kept as stored
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.indexSign);
        SignData old;
        old.indexSign = c.indexSign;
        old.timeLastSign = c.last;
        old.canSign = false;
        old.signDay = 2;
        // Gifts 1 and 2 are claimed, so the next is 3 with 05:00 if the record is kept, or 1 with
        // 01:00 once a new day clears the marks.
        old.onLineGetDic = {{1, true}, {2, true}, {3, false}, {4, false}, {5, false}};
        store(SignDataControl::local_key, old);
        SignDataControl::Depose();
        auto& s = SignDataControl::Instance();
        world.runFor(0.55);
        ASSERT_TRUE(s.mdata);
        EXPECT_EQ(s.mdata->indexSign, c.expectIndex);
        EXPECT_EQ(s.mdata->signDay, c.expectDay);
        EXPECT_EQ(s.mdata->canSign, c.reopened);
        EXPECT_EQ(s.CanGetIndex(), c.reopened ? 1 : 3);
        EXPECT_EQ(s.ActiveRemainTime.value(), c.reopened ? "01:00" : "05:00");
    }
}

TEST_F(ActivitiesTest, AllGiftsClaimedStartsNoCountdownButStillLoadsTheRows) {
    SignData old;
    // Dated today on purpose: an earlier date would count as a new day and clear the claimed marks
    // set below.
    old.timeLastSign = day(10, 8);
    for (auto& [k, v] : old.onLineGetDic) v = true;
    store(SignDataControl::local_key, old);
    auto& s = SignDataControl::Instance();
    world.runFor(0.55);
    // Gifts are numbered from 1, so 0 means that none is left. There is then no waiting time to
    // look up, and RetureDownTime throws.
    EXPECT_EQ(s.CanGetIndex(), 0);
    EXPECT_TRUE(s.OnLineMax());
    EXPECT_EQ(s.nowTimeType.value(), SignDataControl::TimeType::Stop);
    EXPECT_EQ(s.mSignRedConfigs.size(), 15u);
    EXPECT_THROW(s.RetureDownTime(), wex::GameError);
}

TEST_F(ActivitiesTest, DayRowReadersFollowTheCycleDay) {
    auto& s = SignDataControl::Instance();
    // The day-row readers throw before the load instead of returning a default, so callers have to
    // wait for the record.
    EXPECT_THROW(s.PigCoins(), wex::GameError);  // nothing loaded yet
    world.runFor(0.55);
    const auto& rows = s.mSignRedConfigs;
    // Finds the expected day from the table itself: the first row after day 1 whose award type is
    // 1 or 8. Today's row does not count as the next one, and 0 stands for no such row.
    int firstCash = 0;
    for (const auto& r : rows)
        if ((r->AwardType() == 1 || r->AwardType() == 8) && r->ID() > 1) {
            firstCash = r->ID();
            break;
        }
    EXPECT_EQ(s.GetNextCash(), firstCash);
    EXPECT_EQ(s.TodayIsCasn(), rows[0]->AwardType() == 1 || rows[0]->AwardType() == 8);
    EXPECT_EQ(s.PigCoins(), rows[0]->AwardCount());
    // Day 15 is the last row. The search does not wrap round to the next cycle, so it answers 0.
    s.mdata->signDay = 15;
    EXPECT_EQ(s.GetNextCash(), 0);
    // Day 16 has no row, and reading today's row throws.
    s.mdata->signDay = 16;
    EXPECT_THROW(s.TodayIsCasn(), wex::GameError);
}

TEST(SignNumerals, DayNumbersReadInChinese) {
    // Ten stands alone as 十, and 11 to 19 put the unit after it with no 一 in front: 11 is 十一, not
    // 一十一.
    const std::pair<int, const char*> cases[] = {{1, "一"},  {2, "二"},   {9, "九"},   {10, "十"},
                                                 {11, "十一"}, {15, "十五"}, {19, "十九"}};
    for (auto [n, text] : cases) EXPECT_EQ(SignDataControl::Rel(n), text) << n;
}

}  // namespace
