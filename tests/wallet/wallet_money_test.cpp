// The wallet's money: credits and their analytics, the quota and its slot keys, the spend of a
// withdrawal, the bookings, and what a failed save leaves behind (nothing).
#include <climits>

#include "platform/storage/sqlite_db.h"
#include "wallet_fixture.h"

namespace {

using wex::DateTime;

TEST_F(WalletTest, ACreditRaisesBalanceAndLifetimeAndIsOnDiskAtOnce) {
    auto& w = wallet();
    w.UpdateRedIcon(1888);
    w.UpdateRedIcon(250);
    EXPECT_EQ(w.redData.redIcon, 2138);
    EXPECT_EQ(w.redData.totalredIcon, 2138);
    EXPECT_EQ(w.RedCoin.value(), 2138.0);
    // restart() drops the wallet that w refers to, so only the new reference may be used from here
    // on.
    auto& again = restart();
    EXPECT_EQ(again.redData.redIcon, 2138);
    EXPECT_EQ(again.redData.totalredIcon, 2138);
    EXPECT_EQ(again.RedCoin.value(), 2138.0);
}

TEST_F(WalletTest, ACreditThatWouldBreakTheBalanceIsRefusedAndChangesNothing) {
    auto& w = wallet();
    w.UpdateRedIcon(100);
    // 100 - 50 would still be a valid balance: a negative credit is refused for its sign, not for
    // its result.
    EXPECT_THROW(w.UpdateRedIcon(-50), wex::GameError);
    // With 10 coins of room left, a credit of 11 would pass INT_MAX by one. The field is set
    // directly, which saves nothing, so SaveData puts it on disk for the stored check below.
    w.redData.redIcon = INT_MAX - 10;
    w.SaveData();
    EXPECT_THROW(w.UpdateRedIcon(11), wex::GameError);
    EXPECT_EQ(w.redData.redIcon, INT_MAX - 10);
    EXPECT_EQ(storedRed().redIcon, INT_MAX - 10);
    // Only the first credit reached the lifetime total; the refused ones must fail before they
    // touch it.
    EXPECT_EQ(w.redData.totalredIcon, 100);
}

TEST_F(WalletTest, TheLifetimeTotalStopsAtItsLimitWhileTheBalanceIsExact) {
    auto& w = wallet();
    // INT_MAX - 5 + 100 does not fit, so the total is held at INT_MAX, while the balance, counted
    // from 0, takes the full 100. Unlike the balance, the total never makes a credit fail.
    w.redData.totalredIcon = INT_MAX - 5;
    w.UpdateRedIcon(100);
    EXPECT_EQ(w.redData.totalredIcon, INT_MAX);
    EXPECT_EQ(w.redData.redIcon, 100);
}

TEST_F(WalletTest, ACreditCountsItsArrivalOncePerLabelByTheNewBalance) {
    struct Case {
        int credit;
        const char* sent;  // the people key sent, or none
    };
    // The key joins the slots left in a tier and the tier itself, and the highest tier reached
    // decides. 3999 is still 0.3 with 5 slots, 4999 is 0.4 with 5, and 5000 is 0.5 with 3. Above
    // 10000 the label stays at 1, even for 250000.
    const Case cases[] = {
        {2999, nullptr},        {3000, "cqg_tx_arrive5_0.3"}, {3999, "cqg_tx_arrive5_0.3"},
        {4999, "cqg_tx_arrive5_0.4"}, {5000, "cqg_tx_arrive3_0.5"}, {9999, "cqg_tx_arrive3_0.5"},
        {10000, "cqg_tx_arrive1_1"},  {250000, "cqg_tx_arrive1_1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.credit);
        // Each case needs an empty balance and no label counted yet. Dropping the instances is not
        // enough, since both would load their saved records again, so those are removed too.
        RedWithdrawData::Depose();
        store_.Remove(RedWithdrawData::redDataKey);
        UmengDisMgr::Depose();
        store_.Remove(UmengDisMgr::LocalKey);
        wallet().UpdateRedIcon(c.credit);
        const auto& sent = UmengDisMgr::Instance().mDic_onPeople;
        if (c.sent) {
            EXPECT_EQ(sent.size(), 1u);
            EXPECT_TRUE(sent.count(c.sent));
        } else {
            EXPECT_TRUE(sent.empty());
        }
    }
}

TEST_F(WalletTest, TheArrivalLabelCarriesTheSlotsLeftToday) {
    auto& w = wallet();
    // Two of the five 0.4 slots go, so a balance of 4500, enough for 0.4 but not for 0.5, is
    // labelled with 3.
    w.UseDayCashNum(0.4f);
    w.UseDayCashNum(0.4f);
    w.UpdateRedIcon(4500);
    EXPECT_TRUE(UmengDisMgr::Instance().mDic_onPeople.count("cqg_tx_arrive3_0.4"));
}

TEST_F(WalletTest, ACreditWhoseAnalyticsCannotBeSavedIsStillACredit) {
    auto& w = wallet();
    failSavesOf(UmengDisMgr::LocalKey);
    // 3500 reaches the 0.3 tier, so a label really is counted and its save is tried; a credit
    // below 3000 would not exercise the failure.
    EXPECT_NO_THROW(w.UpdateRedIcon(3500));
    EXPECT_EQ(w.redData.redIcon, 3500);
    EXPECT_EQ(storedRed().redIcon, 3500);
}

// What the database itself holds for a key, past the store's waiting writes.
nlohmann::json onDisk(const wex::RecordStore& store, const std::string& key) {
    // A connection of its own reads the table directly, because a load through the store would
    // return the waiting write. A key without a row gives a null value.
    wex::SqliteDatabase db(store.file());
    auto text = db.queryText("SELECT value FROM records WHERE key = '" + key + "'");
    return text ? nlohmann::json::parse(*text) : nlohmann::json();
}

// A full disk must not stop a credit, a booking or a spend: the wallet goes on with its new
// state, the write waits in the store and lands once the disk is back, each change once.
TEST_F(WalletTest, ASaveThatFailsKeepsTheNewStateAndWritesItOnceTheDiskIsBack) {
    auto& w = wallet();
    w.UpdateRedIcon(500);
    double seen = 0;
    auto sub = w.RedCoin.subscribe([&](const double& v) { seen = v; });

    failSavesOf(RedWithdrawData::redDataKey);
    // The balance goes from 500 to 800 and, after the spend of 100, to 700, all while the row on
    // disk cannot be written.
    EXPECT_NO_THROW(w.UpdateRedIcon(300));
    EXPECT_NO_THROW(w.SetFirstBag());
    EXPECT_NO_THROW(w.SpendOnWithdraw(0.3f, 100));
    EXPECT_EQ(w.redData.redIcon, 700);
    EXPECT_EQ(seen, 700.0);
    EXPECT_EQ(storedRed(), w.redData) << "loads see the waiting write";
    EXPECT_EQ(onDisk(store_, RedWithdrawData::redDataKey)["redIcon"], 500) << "the disk still has the old one";

    allowSavesOf(RedWithdrawData::redDataKey);
    EXPECT_TRUE(store_.RetryUnsaved());
    EXPECT_EQ(onDisk(store_, RedWithdrawData::redDataKey)["redIcon"], 700);
    // What waits is the record's latest state, not a list of steps, so the retry cannot add the
    // 300 or take the 100 a second time.
    EXPECT_EQ(restart().redData.redIcon, 700) << "each change counted once";
}

TEST_F(WalletTest, ABookingWhoseDaySumsCannotBeSavedIsStillBookedAndWrittenLater) {
    auto& w = wallet();
    // Only the day record is blocked. The payment's entry is in the main record and must reach the
    // store whatever happens to the day's sums.
    failSavesOf(RedWithdrawData::redDayDataKey);
    EXPECT_NO_THROW(w.OnVoucherWD("dayOne03_4", 0.3f, 1));
    EXPECT_EQ(storedRed().records.size(), 1u);  // the payment's trail
    EXPECT_FALSE(w.redDayData.todayWDs.empty());
    EXPECT_EQ(storedDay(), w.redDayData);
    allowSavesOf(RedWithdrawData::redDayDataKey);
    EXPECT_TRUE(store_.RetryUnsaved());
    // Copied before restart() drops the wallet it belongs to.
    const RedDayData booked = w.redDayData;
    EXPECT_EQ(restart().redDayData, booked);
}

TEST_F(WalletTest, TheNextTierFollowsTheQuotaInItsOrder) {
    auto& w = wallet();
    // The tier has five slots: four uses leave one, so 0.3 is still offered, and the fifth use
    // moves on to 0.4.
    for (int i = 0; i < 4; ++i) w.UseDayCashNum(0.3f);
    EXPECT_EQ(w.NowCanCash(), 0.3f);
    w.UseDayCashNum(0.3f);
    EXPECT_EQ(w.NowCanCash(), 0.4f);
    // This uses up five slots of 0.4, three of 0.5 and one each of 1 and 10, which leaves only
    // 100.
    for (float tier : {0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.5f, 0.5f, 0.5f, 1.0f, 10.0f}) w.UseDayCashNum(tier);
    EXPECT_EQ(w.NowCanCash(), 100.0f);
    w.UseDayCashNum(100.0f);
    // With no slot left the answer falls back to 0.3, so a tier returned here does not prove that
    // it can be withdrawn; IsCanCasn tells that.
    EXPECT_EQ(w.NowCanCash(), 0.3f);  // every count at 0

    // A stored order is the order walked.
    RedData red;
    // CashQuota{} starts without tiers, unlike Default(), so the order of the add calls is the
    // whole order. The 1.0 comes first and wins over the smaller tier with more slots.
    red.dayCashDic = CashQuota{};
    red.dayCashDic.add(1.0f, 1);
    red.dayCashDic.add(0.3f, 5);
    store_.Save(RedWithdrawData::redDataKey, red);
    EXPECT_EQ(restart().NowCanCash(), 1.0f);
}

TEST_F(WalletTest, ReachingTheTierIsCountedInWholeCoins) {
    auto& w = wallet();
    w.UpdateRedIcon(2999);
    // The argument is added to the balance before the comparison with the tier: 2999 + 0 falls
    // short of 3000, 2999 + 1 meets it exactly.
    EXPECT_FALSE(w.IsCanCash(0));
    EXPECT_TRUE(w.IsCanCash(1));
    w.UpdateRedIcon(1);
    EXPECT_TRUE(w.IsCanCash(0));
    EXPECT_FALSE(w.IsCanCash(INT_MIN));  // no wrap-around
    // Using up 0.3 raises the bar to 4000 coins without touching the balance of 3000, so 999 more
    // is one short.
    for (int i = 0; i < 5; ++i) w.UseDayCashNum(0.3f);
    EXPECT_FALSE(w.IsCanCash(999));  // 0.4 now
    EXPECT_TRUE(w.IsCanCash(1000));
}

TEST_F(WalletTest, EnvelopesMissingAreCountedAtTheCurrentEcpm) {
    auto& w = wallet();
    auto& cfg = ConfigMgr::Instance();
    struct Case {
        int balance;
        float ecpm;
        int bags;
    };
    // The coins missing to 3000 are divided by the eCPM, the fraction is dropped and the result is
    // at least 1. So 3000 / 60 gives 50, 10 / 60 gives 1 instead of 0, and 3000 / -10 gives 1
    // instead of -300. Coins missing at an eCPM of 0 give INT_MAX, not an undefined conversion.
    const Case cases[] = {
        {0, 60, 50},       {2990, 60, 1},  // a part of an envelope is one envelope
        {1000, 70, 28},    // 2000 / 70 = 28.57
        {3500, 60, 1},     {0, 0, INT_MAX}, {3000, 0, 1},  // nothing missing without an eCPM: 1
        {0, -10, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " at " + std::to_string(c.ecpm));
        // Set directly, because a credit would add to the case before and could not lower the
        // balance. No slot is used, so the tier stays at 0.3 throughout.
        w.redData.redIcon = c.balance;
        cfg.ecpm = c.ecpm;
        EXPECT_EQ(w.LastBagCash(), c.bags);
    }
}

TEST_F(WalletTest, SlotKeysAreTakenFromTheEndOfEachTiersList) {
    struct Case {
        float tier;
        std::vector<std::string> order;  // the keys of the day's withdrawals, first to last
    };
    // The slots left pick the key: with 5 left it is the fifth in the tier's list, with 1 left the
    // first. That is why each day's order runs backwards.
    const Case cases[] = {
        {0.3f, {"dayOne03_4", "dayOne03_3", "dayOne03_2", "dayOne03_1", "dayOne03"}},
        {0.4f, {"dayOne04_4", "dayOne04_3", "dayOne04_2", "dayOne04_1", "dayOne04"}},
        {0.5f, {"dayOne5_2", "dayOne05_1", "dayOne05"}},
        {1.0f, {"dayOne1"}},
        {10.0f, {"dayOne10"}},
        {100.0f, {"dayOne100"}},
    };
    auto& w = wallet();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tier);
        for (const auto& key : c.order) {
            ASSERT_TRUE(w.IsCanCasn(c.tier));
            // Asking for the key takes no slot; only UseDayCashNum does. The key must be asked for
            // first, as after the use it would already be the next one.
            EXPECT_EQ(w.ReturnCashKey(c.tier), key);
            w.UseDayCashNum(c.tier);
        }
        EXPECT_FALSE(w.IsCanCasn(c.tier));
        EXPECT_EQ(w.DayCashNums(c.tier), 0);
        // A known tier without slots throws, while an amount that is no tier gives an empty key
        // below. Callers have to tell the two apart.
        EXPECT_THROW(w.ReturnCashKey(c.tier), wex::GameError);  // callers test first
    }
    EXPECT_EQ(w.ReturnCashKey(0.25f), "");
    EXPECT_FALSE(w.IsCanCasn(0.25f));
    EXPECT_EQ(w.DayCashNums(0.25f), 0);
}

TEST_F(WalletTest, ASlotCountBeyondItsKeysIsAnErrorNotARead) {
    RedData red;
    red.dayCashDic = CashQuota{};
    // A count of 4 would point at index 3, but the list ends at index 2.
    red.dayCashDic.add(0.5f, 4);  // three keys only
    store_.Save(RedWithdrawData::redDataKey, red);
    EXPECT_THROW(wallet().ReturnCashKey(0.5f), wex::GameError);
}

TEST_F(WalletTest, UsingASlotOfAnEmptyTierStaysAtZeroAndStillSaves) {
    auto& w = wallet();
    w.UseDayCashNum(1.0f);
    // The tier's single slot is already gone, so the second use must not go to -1. It still has to
    // save, which the 42 reaching the store proves.
    w.redData.voucher = 42;  // an unsaved change of another field shows the save
    w.UseDayCashNum(1.0f);
    EXPECT_EQ(w.DayCashNums(1.0f), 0);
    EXPECT_EQ(storedRed().voucher, 42);
    EXPECT_EQ(storedRed().dayCashDic.count(1.0f), 0);
    w.UseDayCashNum(0.25f);  // not a tier: nothing to lower
    EXPECT_EQ(storedRed().dayCashDic, w.redData.dayCashDic);
}

TEST_F(WalletTest, TheFirstBagFlagIsClearedAndSaved) {
    auto& w = wallet();
    w.SetFirstBag();
    EXPECT_FALSE(w.redData.isFirstBag);
    EXPECT_FALSE(restart().redData.isFirstBag);
    // The link asks for the wallet at the moment of the call, so it answers from the one made by
    // the restart.
    EXPECT_FALSE(ConfigMgrLinks::Get().isFirstBag());
}

TEST_F(WalletTest, AWithdrawalSpendsThePriceAndOneSlotInOneSave) {
    auto& w = wallet();
    w.UpdateRedIcon(3500);
    // The price comes from the caller in coins and is not worked out from the tier: 3500 - 3000
    // leaves 500, and the 0.3 slots go from 5 to 4.
    w.SpendOnWithdraw(0.3f, 3000);
    EXPECT_EQ(w.redData.redIcon, 500);
    EXPECT_EQ(w.RedCoin.value(), 500.0);
    EXPECT_EQ(w.redData.totalredIcon, 3500);  // the lifetime total is never lowered
    EXPECT_EQ(w.DayCashNums(0.3f), 4);
    EXPECT_EQ(storedRed(), w.redData);
    EXPECT_THROW(w.SpendOnWithdraw(0.3f, -1), wex::GameError);
    // A price the balance no longer covers is still owed: the payment was made.
    w.SpendOnWithdraw(1.0f, 10000);
    // 500 - 10000: the debt stays as a negative balance instead of stopping at 0. The figure also
    // shows that the refused price of -1 changed nothing.
    EXPECT_EQ(w.redData.redIcon, -9500);
    EXPECT_EQ(w.DayCashNums(1.0f), 0);
}

TEST_F(WalletTest, ARedCoinBookingAddsItsRecordAndTheDaysSums) {
    auto& w = wallet();
    w.OnVoucherWD("dayOne03_4", 0.3f, 1);
    // Both states, 1 and 4, are counted in the times and the sums alike.
    w.OnVoucherWD("dayOne5_2", 0.5f, 4);
    ASSERT_EQ(w.redData.records.size(), 2u);
    EXPECT_EQ(w.redData.records[0], RecordsData("dayOne03_4", "2024-03-10 12:00:00", 0.3f, 1));
    EXPECT_EQ(w.redData.records[1], RecordsData("dayOne5_2", "2024-03-10 12:00:00", 0.5f, 4));
    EXPECT_EQ(w.redData.withdrawTimes, 2);
    // The sum of two floats may be off in its last bits, hence the tolerant comparison; the list
    // above it holds the amounts unsummed and is compared exactly.
    EXPECT_FLOAT_EQ(w.redData.withdrawRmb, 0.8f);
    EXPECT_EQ(w.redDayData.todayWDs, (std::vector<float>{0.3f, 0.5f}));
    EXPECT_FLOAT_EQ(w.redDayData.todayWithdrawRmb, 0.8f);
    // Booking does not touch the balance or the quota: the panel spends those.
    EXPECT_EQ(w.redData.redIcon, 0);
    EXPECT_EQ(w.DayCashNums(0.3f), 5);
    const auto records = w.redData.records;
    auto& again = restart();
    EXPECT_EQ(again.redData.records, records);
    EXPECT_EQ(again.redDayData.todayWDs.size(), 2u);
}

TEST_F(WalletTest, AnOtherWithdrawalCountsTowardTheDayButNotTheRedCoinList) {
    auto& w = wallet();
    w.OnWithdraw("Lokey_0.5", 0.5f, 1);
    // OnWithdraw shares the records and the day's total with OnVoucherWD, but leaves todayWDs
    // alone.
    EXPECT_EQ(w.redData.records.size(), 1u);
    EXPECT_TRUE(w.redDayData.todayWDs.empty());
    EXPECT_EQ(w.redDayData.todayWithdrawRmb, 0.5f);
    EXPECT_EQ(ConfigMgrLinks::Get().todayWithdrawRmb(), 0.5f);
    // The record's time is the device's local time, not the game clock's.
    wex::ScopedZoneOffset east8(8 * 3600);
    // Noon UTC plus 8 hours gives 20:00, still on the 10th.
    w.OnWithdraw("Sign_0.3", 0.3f, 1);
    EXPECT_EQ(w.redData.records.back().time, "2024-03-10 20:00:00");
}

TEST_F(WalletTest, AnEqualRecordIsAddedAndCountedOnce) {
    auto& w = wallet();
    // Two records are equal when key, time, amount and state all match. The repeat is dropped
    // before the counters move, so the sum stays at 0.3 and not 0.6.
    w.AddWDRecord("dayOne03", "2021-09-09 16:38:51", 0.3f, 1);
    w.AddWDRecord("dayOne03", "2021-09-09 16:38:51", 0.3f, 1);
    EXPECT_EQ(w.redData.records.size(), 1u);
    EXPECT_EQ(w.redData.withdrawTimes, 1);
    EXPECT_EQ(w.redData.withdrawRmb, 0.3f);
    w.AddWDRecord("dayOne03", "2021-09-09 16:38:51", 0.3f, 10);  // another state: another record
    EXPECT_EQ(w.redData.records.size(), 2u);
    EXPECT_EQ(storedRed().records.size(), 2u);
    // Clearing empties the list and saves it but leaves the counter alone, so withdrawTimes can be
    // larger than the number of records.
    w.ClearRecord();
    EXPECT_TRUE(w.redData.records.empty());
    EXPECT_TRUE(storedRed().records.empty());
    EXPECT_EQ(w.redData.withdrawTimes, 2);  // records ever added
}

}  // namespace
