// Making the wallet: a fresh install, the day test on the game clock, and what a missing or
// unreadable record costs (only itself; its text is kept aside).
#include "wallet_fixture.h"

namespace {

using wex::DateTime;

TEST_F(WalletTest, AFreshInstallStartsEmptyWithTheFirstEnvelopeAndSavesBothRecordsAtOnce) {
    auto& w = wallet();
    EXPECT_EQ(w.redData.redIcon, 0);
    EXPECT_TRUE(w.redData.isFirstBag);
    EXPECT_EQ(w.RedCoin.value(), 0.0);
    // The first envelope is only quoted here, not credited: the balance above is still 0.
    EXPECT_EQ(w.GetRedIcon(), 1888);
    EXPECT_EQ(w.NowCanCash(), 0.3f);
    EXPECT_EQ(w.daySiginVideo, 60);
    EXPECT_EQ(w.needSiginDay, 60);
    EXPECT_FALSE(w.isFirstLoging);
    EXPECT_EQ(w.nowTime.ToString(), "2024-03-10 12:00:00");

    EXPECT_EQ(storedRed(), RedData{});
    EXPECT_EQ(storedDay().lastLoginTime.ToString(), "2024-03-10 12:00:00");
    EXPECT_EQ(w.key3, (std::vector<std::string>{"dayOne03", "dayOne03_1", "dayOne03_2", "dayOne03_3", "dayOne03_4"}));
    // The last key has no zero before the 5. It is the first one handed out for 0.5 and ends up in
    // saved records, so the spelling is pinned as it stands.
    EXPECT_EQ(w.key5, (std::vector<std::string>{"dayOne05", "dayOne05_1", "dayOne5_2"}));
}

TEST_F(WalletTest, TheBalanceIsPublishedToSubscribersFromTheLoad) {
    RedData old;
    old.redIcon = 2500;
    store_.Save(RedWithdrawData::redDataKey, old);
    double seen = -1;
    // Subscribing delivers the current value at once: 2500 replaces the -1 before anything has
    // changed.
    auto sub = wallet().RedCoin.subscribe([&](const double& v) { seen = v; });
    EXPECT_EQ(seen, 2500.0);
    wallet().UpdateRedIcon(100);
    EXPECT_EQ(seen, 2600.0);
}

// A stored wallet as it was at the end of 9 March: the quota partly used, the day's sums set.
class WalletDayTest : public WalletTest {
protected:
    // Call this before the first wallet(): the day test runs while the wallet loads, so records
    // stored later would not be seen by it. The fields are set to values a reset would change, so
    // a kept day and a new day can be told apart.
    void storeYesterday(const DateTime& lastLogin, const DateTime& lastSign, int allVucher = 3) {
        RedData red;
        red.redIcon = 4321;
        red.totalredIcon = 9000;
        red.allVucher = allVucher;
        red.withdrawSiginTimes = 4;
        red.lastSignTime = lastSign;
        red.records = {{"dayOne03_4", "2024-03-09 10:00:00", 0.3f, 1}};
        // One slot each of 0.3 and 1.0 is used, which leaves 4 of 5 and 0 of 1.
        red.dayCashDic.use(0.3f);
        red.dayCashDic.use(1.0f);
        store_.Save(RedWithdrawData::redDataKey, red);
        RedDayData day;
        day.lastLoginTime = lastLogin;
        day.todayVucher = 1;
        day.todayLuckys = {1, 1, 1};
        day.todayWithdrawVideos = 9;
        day.todayWithdrawRmb = 0.3f;
        day.todayWDs = {0.3f};
        store_.Save(RedWithdrawData::redDayDataKey, day);
    }
};

TEST_F(WalletDayTest, ANewDayRestoresTheQuotaAndZeroesTheDayButKeepsTheMoney) {
    // Only 13 hours lie between the last login, 23:00 on the 9th, and now, noon on the 10th. The
    // change of date makes the new day, not the time passed.
    storeYesterday(march(9, 23), march(9, 8));
    auto& w = wallet();
    EXPECT_EQ(w.redData.dayCashDic, CashQuota::Default());
    EXPECT_EQ(w.redDayData.todayWithdrawRmb, 0);
    EXPECT_EQ(w.redDayData.todayWithdrawVideos, 0);
    EXPECT_EQ(w.redDayData.todayLuckys, (std::array<int, 3>{0, 0, 0}));
    // The day's vouchers are dealt anew from allVucher: the stored 1 becomes 3 for an allVucher of
    // 3.
    EXPECT_EQ(w.redDayData.todayVucher, 3);
    EXPECT_TRUE(w.redDayData.todayWDs.empty());
    EXPECT_EQ(w.redDayData.lastLoginTime.ToString(), "2024-03-10 12:00:00");
    // The sign-in streak goes on: the 9th and the 10th are consecutive.
    EXPECT_EQ(w.redData.withdrawSiginTimes, 4);
    // Loading goes on with the streak but does not sign in, so the sign time stays at the 9th.
    EXPECT_EQ(w.redData.lastSignTime, march(9, 8));
    // The money and the records are not the day's.
    EXPECT_EQ(w.redData.redIcon, 4321);
    EXPECT_EQ(w.redData.totalredIcon, 9000);
    EXPECT_EQ(w.redData.records.size(), 1u);
    // And the reset is on disk.
    EXPECT_EQ(storedRed(), w.redData);
    EXPECT_EQ(storedDay(), w.redDayData);
}

TEST_F(WalletDayTest, ABrokenSignInStreakStartsAgainFromToday) {
    // The last login was yesterday, but the last sign-in was on the 7th, three days back. The
    // streak is judged by the sign-in, so its 4 falls to 0 although no login was missed.
    storeYesterday(march(9), march(7), /*allVucher=*/12);
    auto& w = wallet();
    EXPECT_EQ(w.redData.withdrawSiginTimes, 0);
    EXPECT_EQ(w.redData.lastSignTime.ToString(), "2024-03-10 12:00:00");
    EXPECT_EQ(w.redDayData.todayVucher, 5);  // 8 or more gives 5
}

TEST_F(WalletDayTest, TheSameDayKeepsEverything) {
    storeYesterday(march(10, 1), march(9));
    auto& w = wallet();
    // These are the stored counts, 5 - 1 and 1 - 1; a refill would show 5 and 1.
    EXPECT_EQ(w.redData.dayCashDic.count(0.3f), 4);
    EXPECT_EQ(w.redData.dayCashDic.count(1.0f), 0);
    EXPECT_EQ(w.redDayData.todayWithdrawRmb, 0.3f);
    EXPECT_EQ(w.redDayData.todayWDs.size(), 1u);
    EXPECT_EQ(w.redDayData.todayVucher, 1);
    // On the same day the login time is not moved to noon either: it stays at 01:00.
    EXPECT_EQ(w.redDayData.lastLoginTime, march(10, 1));
}

TEST_F(WalletDayTest, TheDayTestReadsTheGameClockNotTheDevice) {
    storeYesterday(march(10, 1), march(9));
    // The server time has to be in place before the first wallet(), because the load reads the
    // clock. It says 00:30 on the 11th while the device is at noon on the 10th, so only the game
    // clock gives a new day.
    serverTimeIs(DateTime(2024, 3, 11, 0, 30, 0, wex::DateTimeKind::Utc));  // the device still says the 10th
    auto& w = wallet();
    EXPECT_EQ(w.redData.dayCashDic, CashQuota::Default());
    EXPECT_EQ(w.nowTime.Day(), 11);
    EXPECT_EQ(w.redDayData.lastLoginTime.Day(), 11);
}

TEST_F(WalletDayTest, AClockGoneBackADayOfMonthEarlierKeepsTheQuota) {
    // A stored date in the future is not a new day. If any difference in date counted, setting the
    // clock back would refill the quota.
    storeYesterday(DateTime(2024, 3, 25), march(9));
    auto& w = wallet();  // now: 10 March, before the stored 25th
    EXPECT_EQ(w.redData.dayCashDic.count(0.3f), 4);
    EXPECT_EQ(w.redDayData.lastLoginTime, DateTime(2024, 3, 25));
}

TEST_F(WalletTest, AnUnreadableDayRecordIsReplacedWithoutTouchingTheBalance) {
    RedData red;
    red.redIcon = 7777;
    red.isFirstBag = false;
    store_.Save(RedWithdrawData::redDataKey, red);
    // The sum of 1 is readable by itself, but the record is taken or replaced whole, so the wallet
    // starts with 0.
    store_.SaveText(RedWithdrawData::redDayDataKey, R"({"lastLoginTime":"not a date","todayWithdrawRmb":1})");

    auto& w = wallet();
    EXPECT_EQ(w.redData.redIcon, 7777);
    EXPECT_FALSE(w.redData.isFirstBag);
    EXPECT_EQ(w.redDayData.todayWithdrawRmb, 0);
    EXPECT_EQ(w.redDayData.lastLoginTime.ToString(), "2024-03-10 12:00:00");
    EXPECT_EQ(storedDay(), w.redDayData);

    int aside = 0;
    // rfind with position 0 can match only at the start of the key, which makes it a prefix test.
    // What follows the prefix is left open.
    for (const auto& key : store_.Keys())
        if (key.rfind(std::string(RedWithdrawData::redDayDataKey) + ".corrupt.", 0) == 0) {
            ++aside;
            EXPECT_EQ(store_.LoadText(key), R"({"lastLoginTime":"not a date","todayWithdrawRmb":1})");
        }
    EXPECT_EQ(aside, 1);
}

TEST_F(WalletTest, AnUnreadableMainRecordIsKeptAsideAndTheDayRecordSurvives) {
    // The balance is text instead of a number. It is not converted: the wallet starts from
    // defaults, and the 9000 lives on only in the text kept aside.
    store_.SaveText(RedWithdrawData::redDataKey, R"({"redIcon":"9000"})");
    RedDayData day;
    // The login is on today's date, so the day test resets nothing and the 0.7 can be checked.
    day.lastLoginTime = march(10, 9);
    day.todayWithdrawRmb = 0.7f;
    store_.Save(RedWithdrawData::redDayDataKey, day);

    auto& w = wallet();
    EXPECT_EQ(w.redData, RedData{});
    EXPECT_EQ(w.redDayData.todayWithdrawRmb, 0.7f);
    EXPECT_EQ(storedRed(), RedData{});
    bool kept = false;
    for (const auto& key : store_.Keys())
        kept |= key.rfind(std::string(RedWithdrawData::redDataKey) + ".corrupt.", 0) == 0 &&
                store_.LoadText(key) == std::optional<std::string>(R"({"redIcon":"9000"})");
    EXPECT_TRUE(kept);
}

TEST_F(WalletTest, AMissingDayRecordAloneIsMadeAndTheMainRecordIsKept) {
    RedData red;
    red.redIcon = 3100;
    // One used slot makes a refill visible: the comparison with red below would fail.
    red.dayCashDic.use(0.3f);
    store_.Save(RedWithdrawData::redDataKey, red);
    auto& w = wallet();
    EXPECT_EQ(w.redData, red);  // no day record: no day test, nothing reset
    EXPECT_EQ(storedDay().lastLoginTime.ToString(), "2024-03-10 12:00:00");
}

TEST_F(WalletTest, AWalletThatCannotSaveAtItsStartIsMadeAndItsRecordWrittenLater) {
    // The block must stand before the first wallet(), since making the wallet already saves the
    // day record.
    failSavesOf(RedWithdrawData::redDayDataKey);
    EXPECT_EQ(wallet().redData.redIcon, 0);
    EXPECT_TRUE(stored<RedDayData>(RedWithdrawData::redDayDataKey).has_value()) << "waiting in the store";
    allowSavesOf(RedWithdrawData::redDayDataKey);
    // The write goes through only now that the triggers are gone; afterwards nothing may be left
    // waiting.
    EXPECT_TRUE(store_.RetryUnsaved());
    EXPECT_EQ(store_.UnsavedCount(), 0u);
}

}  // namespace
