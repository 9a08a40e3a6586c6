// The capsule machine's state on the shipped "TwistedConfig" sheets: the records and their day
// test, the task rows, the eCPM bands, fragments, withdraw records and keys, and the prize roll.
#include <gtest/gtest.h>

#include <string>

#include "activities/twisted/twisted_data.h"
#include "activities/activities_fixture.h"
#include "platform/core/error.h"
#include "platform/core/random.h"

namespace {

// Drives the capsule machine's state object directly, then checks its live fields and, where
// saving matters, the records it left in the store. The state is a process-wide singleton that
// loads on the first Instance() call, so the fixture drops it before and after each test. A test
// that needs a certain starting record stores it before that call, or changes the state and goes
// through reload. The ad figures come from ConfigMgr, another singleton, and the tests set the
// ones their result depends on.
class TwistedDataTest : public ActivitiesTest {
protected:
    TwistedDataTest() { TwistedData::Depose(); }
    ~TwistedDataTest() override { TwistedData::Depose(); }

    // The state as loaded afresh from the records on the device clock's `now`.
    TwistedData& reload(const wex::DateTime& now) {
        // The order matters: the day test runs as the state loads, so the device clock must be set
        // and the game clock reset before Instance() is called. References taken before this call
        // belong to the dropped state; go on with the returned one.
        TwistedData::Depose();
        device_.set(wex::DateTime::SpecifyKind(now, wex::DateTimeKind::Utc));
        GameTime::GameClock::Reset();
        return TwistedData::Instance();
    }
};

TEST_F(TwistedDataTest, AFreshInstallStartsOnTaskOneWithItsConditionsAndTheCashPrize) {
    TwistedData& t = TwistedData::Instance();
    EXPECT_EQ(t.data.taskId, 1);
    // Task 1 of the sheet: 3, 2, 1, then no more conditions.
    EXPECT_EQ(t.data.conditionNums, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(t.data.currConditions,
              (std::vector<Conditions>{Conditions::condition1, Conditions::condition2, Conditions::condition3}));
    EXPECT_EQ(t.dayData.dayLuckys, 0) << "making the first task is not a draw";
    EXPECT_EQ(t.data.redReward, 0.3f) << "no ad value yet: the lowest band's prize";
    // The test calls no save itself, so finding task 1 in the store shows that making the first
    // task also writes the record.
    auto saved = stored<TwistePermanentData>(TwistedData::permanentDataKey);
    EXPECT_EQ(saved.taskId, 1);
    EXPECT_EQ(stored<TwistedDayData>(TwistedData::dayDataKey).dayLuckys, 0);
}

TEST_F(TwistedDataTest, TheRecordsRoundTripThroughTheStore) {
    TwistedData& t = TwistedData::Instance();
    t.AddIPhone12(7);
    t.AddIPad(3);
    // Progress and address are plain field writes that save nothing by themselves. They reach the
    // store with the saves made inside the calls below.
    t.data.redPro = 42.5f;
    t.data.address = ConsigneeAddress("张三", "13800000000", "北京市海淀区");
    t.AddWDRecord("twist03_1", "2024-03-10 12:00:00", 0.3f, 1);
    // Moves from task 1 to task 2 and counts one draw, which is where the day count of 1 after the
    // reload comes from.
    t.UpdateTaskConfig();
    TwistedData& again = reload(day(10, 18));
    EXPECT_EQ(again.data.debrisIPhone, 7);
    EXPECT_EQ(again.data.debrisIPad, 3);
    EXPECT_FLOAT_EQ(again.data.redPro, 42.5f);
    EXPECT_EQ(again.data.taskId, 2);
    EXPECT_EQ(again.data.conditionNums, (std::vector<int>{4, 3, 2}));
    ASSERT_TRUE(again.data.address);
    EXPECT_EQ(again.data.address->name, "张三");
    EXPECT_EQ(again.data.records.size(), 1u);
    EXPECT_EQ(again.dayData.dayLuckys, 1) << "the same day keeps its count";
}

TEST_F(TwistedDataTest, TheDayCountsRestartOnlyOnALaterDate) {
    TwistedData& t = reload(day(10, 9));
    // In field order: 7 draws and 2 withdrawals, saved under the 10th.
    t.dayData = {7, 2};
    t.SaveDayData();
    struct Case {
        const char* when;
        wex::DateTime now;
        int luckys, withdraws;
    };
    const Case cases[] = {
        {"later the same day", day(10, 23), 7, 2},
        {"the clock set back a month, to a later day of the month", wex::DateTime(2024, 2, 20, 12, 0, 0), 7, 2},
        {"the clock set back a year, to a later month", wex::DateTime(2023, 6, 1, 12, 0, 0), 7, 2},
        {"the next day", day(11, 8), 0, 0},
    };
    // The cases share one store and run in order, so the next day must come last: it clears the
    // counts the others expect to find. The two set-back dates have a larger day (20 against 10)
    // or month (June against March), so comparing either part alone would wrongly restart the
    // counts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        TwistedData& now = reload(c.now);
        EXPECT_EQ(now.dayData.dayLuckys, c.luckys);
        EXPECT_EQ(now.dayData.dayWithdraw, c.withdraws);
    }
    // The new day is stamped: going back to the day before grants nothing again.
    TwistedData& back = reload(day(11, 9));
    // These counts are saved under the 11th, so a reload on the 10th sees an earlier date and
    // keeps the 4.
    back.dayData = {4, 1};
    back.SaveDayData();
    EXPECT_EQ(reload(day(10, 20)).dayData.dayLuckys, 4);
    EXPECT_EQ(stored<TwistePermanentData>(TwistedData::permanentDataKey).lastLucky.Day(), 11);
}

TEST_F(TwistedDataTest, ASavedTaskAtTheRowCountStartsOverAtOne) {
    TwistePermanentData saved;
    saved.taskId = 8;  // the sheet has 8 task rows
    saved.lastLucky = day(10);
    store(TwistedData::permanentDataKey, saved);
    EXPECT_EQ(TwistedData::Instance().data.taskId, 1);
    // Without this the state already in memory would answer again and the second stored record
    // would never be read.
    TwistedData::Depose();
    saved.taskId = 7;
    store(TwistedData::permanentDataKey, saved);
    EXPECT_EQ(TwistedData::Instance().data.taskId, 7);
}

TEST_F(TwistedDataTest, PastTheLastTaskTheConditionsStayAndTheDrawStillCounts) {
    TwistedData& t = TwistedData::Instance();
    // Seven steps lead from task 1 to task 8, each counting a draw. The eighth call below finds no
    // further row, yet brings the count to 8.
    for (int i = 0; i < 7; ++i) t.UpdateTaskConfig();
    ASSERT_EQ(t.data.taskId, 8);
    const auto last = t.data.conditionNums;
    EXPECT_EQ(last.size(), 6u) << "task 8 has all six conditions";
    t.UpdateTaskConfig();
    EXPECT_EQ(t.data.conditionNums, last);
    EXPECT_EQ(t.dayData.dayLuckys, 8);
}

TEST_F(TwistedDataTest, TheScheduleBandFollowsTheEcpmAndTheDaysAdValue) {
    TwistedData& t = TwistedData::Instance();
    ConfigMgr& cfg = ConfigMgr::Instance();
    struct Case {
        float ecpm, dayEcpm;
        int dayVideos;
        float withdrawn;
        int row;
        float reward;
    };
    // m = dayEcpm × dayVideos ÷ 1000 − withdrawn; bands at 0, 0.5 and 1 yuan pay 0.3, 0.5 and 1.
    const Case cases[] = {
        {50, 0, 0, 0, 1, 0.3f},     {100, 100, 5, 0, 1, 0.5f},  // ecpm 100 is not above row 2's 100
        {150, 200, 5, 0, 2, 1.0f},  {250, 200, 5, 0.6f, 3, 0.3f}, {250, 300, 5, 0.4f, 3, 1.0f},
    };
    // The eCPM alone picks the row and m picks the prize. Row edges are exclusive but prize edges
    // inclusive: 100 × 5 ÷ 1000 = 0.5 already pays 0.5. In row 3, 200 × 5 ÷ 1000 − 0.6 = 0.4 pays
    // 0.3, while 300 × 5 ÷ 1000 − 0.4 = 1.1 pays 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ecpm);
        cfg.ecpm = c.ecpm;
        cfg.dayEcpm = c.dayEcpm;
        cfg.dayVideos = c.dayVideos;
        t.data.accumulativeWD = c.withdrawn;
        EXPECT_EQ(t.GetCurrConfig()->id(), c.row);
        t.UpdateTwistedRed();
        EXPECT_FLOAT_EQ(t.data.redReward, c.reward);
    }
    // Progress steps by the same band: row 3, band 0.5 → 12.
    cfg.ecpm = 250;
    // 100 × 5 ÷ 1000 − 0 = 0.5, exactly on the middle band's lower edge.
    cfg.dayEcpm = 100;
    cfg.dayVideos = 5;
    t.data.accumulativeWD = 0;
    t.data.redPro = 0;
    t.GetTwistedPro();
    EXPECT_FLOAT_EQ(t.data.redPro, 12);
    // Below every band (more withdrawn than earned) the prize and progress stay.
    t.data.accumulativeWD = 5;
    // Here m is 0.5 − 5 = −4.5. The planted 0.5 differs from the lowest band's 0.3, so falling
    // back to that band would show.
    t.data.redReward = 0.5f;
    t.UpdateTwistedRed();
    t.GetTwistedPro();
    EXPECT_FLOAT_EQ(t.data.redReward, 0.5f);
    EXPECT_FLOAT_EQ(t.data.redPro, 12);
}

TEST_F(TwistedDataTest, FragmentsPerPrizeShrinkAsTheItemFillsUp) {
    TwistedData& t = TwistedData::Instance();
    // A threshold belongs to the smaller reward: 49 still gives 10 and 50 gives 5, 94 gives 2 and
    // 95 gives 1.
    const std::pair<int, int> cases[] = {{0, 10}, {49, 10}, {50, 5}, {80, 2}, {94, 2}, {95, 1}, {99, 1}};
    for (auto [collected, reward] : cases) {
        t.data.debrisIPhone = collected;
        t.data.debrisIPad = collected;
        EXPECT_EQ(t.GetIPhoneDebris(), reward) << collected;
        EXPECT_EQ(t.GetIPadDebris(), reward) << collected;
    }
}

TEST_F(TwistedDataTest, ConditionsOutsideTheFirstThreeSlotsAreIgnoredAndMissingSlotsRaise) {
    TwistedData& t = TwistedData::Instance();
    // Starting from 3, 2, 1, slot 0 becomes 3 − 20 = −17, as nothing stops at zero, and slot 2
    // becomes 1 − 1 = 0. Slot 3 is past the first three and changes nothing.
    t.AddConditions(0, 20);
    t.AddConditions(2, 1);
    t.AddConditions(3, 5);
    EXPECT_EQ(t.data.conditionNums, (std::vector<int>{-17, 2, 0}));
    EXPECT_EQ(stored<TwistePermanentData>(TwistedData::permanentDataKey).conditionNums, (std::vector<int>{3, 2, 1}))
        << "not saved";
    // Slot 1 is one of the first three but the list is now too short for it, which raises instead
    // of being ignored.
    t.data.conditionNums = {1};
    EXPECT_THROW(t.AddConditions(1, 1), wex::GameError);
}

TEST_F(TwistedDataTest, AWithdrawRecordIsKeptOnceAndAReloadedHistoryIsCountedOnce) {
    TwistedData& t = TwistedData::Instance();
    t.AddWDRecord("twist03_1", "2024-03-10 12:00:00", 0.3f, 1);
    t.AddWDRecord("twist03_1", "2024-03-10 12:00:00", 0.3f, 1);
    EXPECT_EQ(t.data.records.size(), 1u);
    EXPECT_FLOAT_EQ(t.data.accumulativeWD, 0.3f);
    t.AddWDRecord("twist03_1", "2024-03-10 12:00:00", 0.3f, 4);
    EXPECT_EQ(t.data.records.size(), 2u) << "a different state is a different record";

    // The chat-app history replays every row after a clear: the total is rebuilt, not doubled.
    WeChatContral& account = WeChatContral::Instance();
    // The clear has to come first, as it empties the total that the replayed rows build up again:
    // 0.3 + 0.5 = 0.8. The record count is 2 before and after, so the total is what tells the two
    // histories apart.
    account.OnClear();
    account.OnAddWithdraw("twist03_1", "2024-03-10 12:00:00", 0.3f, 1);
    account.OnAddWithdraw("twist05_1", "2024-03-10 13:00:00", 0.5f, 10);
    EXPECT_EQ(t.data.records.size(), 2u);
    EXPECT_FLOAT_EQ(t.data.accumulativeWD, 0.8f);
    EXPECT_EQ(stored<TwistePermanentData>(TwistedData::permanentDataKey).records.size(), 2u);
}

TEST_F(TwistedDataTest, TheWithdrawKeyIsTheDaysNextSlotOfTheAmountsRow) {
    TwistedData& t = TwistedData::Instance();
    // The amount picks the row and the day's withdrawals so far pick the key: none gives the
    // suffix 1, two give 3, and three find no fourth key.
    EXPECT_EQ(t.GetWDKey(0.3f), "twist03_1");
    t.dayData.dayWithdraw = 2;
    EXPECT_EQ(t.GetWDKey(1.0f), "twist1_3");
    t.dayData.dayWithdraw = 3;
    EXPECT_THROW(t.GetWDKey(1.0f), wex::GameError) << "more withdrawals than keys";
    // Back to zero so that only the unknown amount can raise.
    t.dayData.dayWithdraw = 0;
    EXPECT_THROW(t.GetWDKey(0.4f), wex::GameError) << "no row for the amount";
}

TEST_F(TwistedDataTest, ThePrizeRoll) {
    TwistedData& t = TwistedData::Instance();
    ConfigMgr::Instance().ecpm = 50;
    // Rolls of 0..99 through a generator whose next draws are known: find seeds for the rolls.
    auto rollWith = [&](int wanted) {
        for (std::uint32_t seed = 1; seed < 100000; ++seed) {
            wex::Random probe(seed);
            if (probe.Range(0, 100) == wanted) {
                // The probe has used up its first draw, so GetID gets a fresh generator of the
                // same seed, whose first draw is the wanted roll.
                wex::Random r(seed);
                return t.GetID(r);
            }
        }
        ADD_FAILURE() << "no seed rolls " << wanted;
        return TwistedData::kRedCoins;
    };
    t.data.redPro = 0;
    // With no progress the roll splits into 0 to 33, 34 to 66 and 67 to 99, checked on both sides
    // of each edge.
    EXPECT_EQ(rollWith(33), TwistedData::kIPhone);
    EXPECT_EQ(rollWith(34), TwistedData::kIPad);
    EXPECT_EQ(rollWith(66), TwistedData::kIPad);
    EXPECT_EQ(rollWith(67), TwistedData::kRedCoins);
    t.data.debrisIPhone = 95;
    EXPECT_EQ(rollWith(0), TwistedData::kIPhone) << "95 fragments still roll fragments";
    t.data.debrisIPhone = 96;
    EXPECT_EQ(rollWith(0), TwistedData::kRedCoins) << "96 roll red coins instead";
    t.data.debrisIPad = 96;
    EXPECT_EQ(rollWith(50), TwistedData::kRedCoins);

    // Both fragment counts are still 96, so a roll of 50 would otherwise give red coins. Cash can
    // only come from the full progress, and red coins return once the withdrawals are used up.
    t.data.redPro = 100;
    EXPECT_EQ(rollWith(50), TwistedData::kCash) << "full progress draws cash";
    t.dayData.dayWithdraw = 3;
    EXPECT_EQ(rollWith(50), TwistedData::kRedCoins) << "not after the day's three withdrawals";
}

TEST_F(TwistedDataTest, AtAHighEcpmMoreThanHalfTheProgressMayDrawCash) {
    TwistedData& t = TwistedData::Instance();
    ConfigMgr::Instance().ecpm = 120;
    t.data.redPro = 60;
    int cash = 0;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        wex::Random r(seed);
        wex::Random probe(seed);
        const int first = probe.Range(0, 100);
        const TwistedData::Prize p = t.GetID(r);
        // The first draw is compared with the progress itself, edge included: at 60, rolls 0 to 60
        // give cash and 61 to 99 do not.
        EXPECT_EQ(p == TwistedData::kCash, first <= 60) << "seed " << seed;
        cash += p == TwistedData::kCash;
    }
    // Guards against a set of seeds in which no roll reached the cash branch.
    EXPECT_GT(cash, 0);
    t.data.redPro = 50;
    wex::Random r(1);
    for (int i = 0; i < 50; ++i) EXPECT_NE(t.GetID(r), TwistedData::kCash) << "50 is not more than half";
}

TEST_F(TwistedDataTest, TheAddressKeepsWithinItsLimits) {
    const std::string longName(30, 'a');
    std::string longAddress;
    for (int i = 0; i < 120; ++i) longAddress += "路";
    ConsigneeAddress a(longName, "1380000000012345678901", longAddress);
    EXPECT_EQ(a.name.size(), ConsigneeAddress::kNameLimit);
    EXPECT_EQ(a.phoneNum.size(), ConsigneeAddress::kPhoneLimit);
    // This character takes three bytes in UTF-8, so the expected cut falls at three times the
    // limit in bytes and splits no character.
    EXPECT_EQ(a.address, longAddress.substr(0, 3 * ConsigneeAddress::kAddressLimit)) << "counted in characters";
    // Quotes and markup are kept as text.
    ConsigneeAddress odd("'; DROP TABLE x; --", "<b>1</b>", "{\"a\":1}");
    nlohmann::json j = odd;
    EXPECT_EQ(j.get<ConsigneeAddress>(), odd);
}

}  // namespace
