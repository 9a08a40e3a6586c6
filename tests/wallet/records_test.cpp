// The wallet's records on a real store: every field survives a save and a load, the quota keeps
// its order, a record saved before a field existed still loads, and a record that cannot be read
// is set aside rather than half-read.
#include "wallet_fixture.h"
#include "wallet/core/cash_quota.h"
#include "wallet/core/records_data.h"
#include "wallet/core/withdraw_type.h"
#include "wallet/core/withdrawl_key_control.h"

namespace {

using wex::DateTime;

// The values the new-record test pins (redIcon 0, isFirstBag true, no currLuckyKey, the minimum
// sign date) are all set to something else here. A field dropped on save or load would come back
// at its default and break the comparison. A field added to RedData needs a non-default value here
// too, or the round trip proves nothing about it.
RedData everyFieldSet() {
    RedData d;
    d.voucher = 3;
    d.allVucher = 9;
    d.voucherPro = 0.25f;
    d.redIcon = 123456;
    d.totalredIcon = 987654;
    d.currLuckyRmb = 0.8f;
    d.currLuckyKey = "lucky_0.8";
    d.withdrawRmb = 10.7f;
    d.withdrawTimes = 4;
    d.withdrawSiginTimes = 6;
    // A leap day with odd seconds, so a text form that loses the date or cuts the time to minutes
    // would show.
    d.lastSignTime = DateTime(2024, 2, 29, 23, 59, 58);
    d.lastLucky = DateTime(2023, 12, 31, 0, 0, 1);
    d.records = {{"dayOne03_4", "2024-03-09 10:00:00", 0.3f, 1}, {"dayOne5_2", "2024-03-09 11:00:00", 0.5f, 4}};
    d.isFirstBag = false;
    // The default quota has to go first: add() refuses a tier that is already present, so the
    // three calls below would otherwise change neither order nor counts.
    d.dayCashDic = CashQuota{};
    d.dayCashDic.add(100.0f, 1);  // an order unlike the default one
    d.dayCashDic.add(0.4f, 2);
    // A used-up tier with count 0 stays an entry; the round trip expects three entries, not two.
    d.dayCashDic.add(0.3f, 0);
    return d;
}

TEST_F(WalletTest, BothRecordsComeBackFieldForFieldFromTheStore) {
    const RedData red = everyFieldSet();
    RedDayData day;
    day.todayVucher = 5;
    day.lastLoginTime = DateTime(2024, 3, 10, 8, 30, 0);
    day.todayLuckys = {1, 2, 3};
    day.todayWithdrawVideos = 7;
    day.todayWithdrawRmb = 1.2f;
    day.todayWDs = {0.3f, 0.4f, 0.5f};
    store_.Save("r", red);
    store_.Save("d", day);

    // TryLoad gives an optional, and an empty one is unequal to any record, so a failed load fails
    // here without being dereferenced.
    EXPECT_EQ(store_.TryLoad<RedData>("r"), red);
    EXPECT_EQ(store_.TryLoad<RedDayData>("d"), day);
    // The order of the quota is part of the record.
    auto back = store_.TryLoad<RedData>("r")->dayCashDic.entries();
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0].tier, 100.0f);
    EXPECT_EQ(back[1].tier, 0.4f);
    EXPECT_EQ(back[2].tier, 0.3f);
}

TEST_F(WalletTest, ANewRecordHasTheDocumentedValues) {
    const RedData d;
    EXPECT_EQ(d.redIcon, 0);
    EXPECT_TRUE(d.isFirstBag);
    EXPECT_FALSE(d.currLuckyKey.has_value());
    EXPECT_EQ(d.lastSignTime, DateTime::MinValue());
    // Compared by index below, so the order of the tiers is pinned along with their counts.
    const std::pair<float, int> quota[] = {{0.3f, 5}, {0.4f, 5}, {0.5f, 3}, {1.0f, 1}, {10.0f, 1}, {100.0f, 1}};
    ASSERT_EQ(d.dayCashDic.entries().size(), std::size(quota));
    for (std::size_t i = 0; i < std::size(quota); ++i) {
        EXPECT_EQ(d.dayCashDic.entries()[i].tier, quota[i].first) << i;
        EXPECT_EQ(d.dayCashDic.entries()[i].count, quota[i].second) << i;
    }
    // The minimum date survives its text form.
    store_.Save("r", d);
    EXPECT_EQ(store_.TryLoad<RedData>("r")->lastSignTime, DateTime::MinValue());
}

TEST_F(WalletTest, FieldsMissingFromAStoredRecordTakeTheirNewRecordValues) {
    store_.SaveText("r", R"({"redIcon":4200,"records":[{"key":"dayOne1","rmb":1}]})");
    auto d = store_.TryLoad<RedData>("r");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->redIcon, 4200);
    EXPECT_TRUE(d->isFirstBag);
    EXPECT_EQ(d->dayCashDic, CashQuota::Default());
    ASSERT_EQ(d->records.size(), 1u);
    // Defaults also apply inside list elements: the stored entry has only key and rmb, so the time
    // becomes empty and the last field 0.
    EXPECT_EQ(d->records[0], RecordsData("dayOne1", "", 1.0f, 0));

    store_.SaveText("d", R"({"todayLuckys":[4,5],"todayWithdrawRmb":0.3})");
    auto day = store_.TryLoad<RedDayData>("d");
    ASSERT_TRUE(day);
    // Two stored numbers for three slots are accepted, and the last slot keeps its 0.
    EXPECT_EQ(day->todayLuckys, (std::array<int, 3>{4, 5, 0}));
    // An exact comparison: the decimal 0.3 in the text must load as the very float 0.3f, since
    // quota tiers are matched without tolerance.
    EXPECT_EQ(day->todayWithdrawRmb, 0.3f);
}

TEST_F(WalletTest, RecordsThatCannotBeReadAreSetAsideWhole) {
    const char* bad[] = {
        R"({"redIcon":"lots"})",                                  // wrong type
        R"({"redIcon":1000000000000})",                          // beyond an int
        R"({"lastSignTime":"yesterday"})",                        // no date
        R"({"dayCashDic":{"0.3":5}})",                            // the quota is a list of pairs
        R"({"dayCashDic":[[0.3,5],[0.3,1]]})",                    // a tier twice
        R"({"dayCashDic":[[0.3,1.5]]})",                          // a count that is no integer
        R"(not json)",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        store_.SaveText("r", text);
        EXPECT_FALSE(store_.TryLoad<RedData>("r").has_value());
        // The failed load itself takes the text away from its key, so each round has to save anew.
        EXPECT_FALSE(store_.Has("r"));
    }
}

TEST_F(WalletTest, RecordsAreEqualOnAllFourFieldsAndHashOnTheKey) {
    const RecordsData a("dayOne03", "2024-03-10 12:00:00", 0.3f, 1);
    EXPECT_EQ(a, RecordsData("dayOne03", "2024-03-10 12:00:00", 0.3f, 1));
    EXPECT_NE(a, RecordsData("dayOne03", "2024-03-10 12:00:00", 0.3f, 4));
    EXPECT_NE(a, RecordsData("dayOne03", "2024-03-10 12:00:01", 0.3f, 1));
    // Floats near 0.3 lie about 3e-8 apart, so 1e-6 is a different value and equality allows no
    // tolerance.
    EXPECT_NE(a, RecordsData("dayOne03", "2024-03-10 12:00:00", static_cast<float>(0.3 + 1e-6), 1));
    // Equal records share a key and therefore a hash; records that share only the key collide and
    // are told apart by equality.
    EXPECT_EQ(std::hash<RecordsData>{}(a), std::hash<RecordsData>{}(RecordsData("dayOne03", "other", 9, 9)));
}

TEST_F(WalletTest, TheQuotaComparesTiersExactlyAndNeverGoesBelowZero) {
    CashQuota q = CashQuota::Default();
    EXPECT_EQ(q.count(0.3f), 5);
    // About three float steps above 0.3f, and already an unknown tier, which counts as 0 just like
    // a used-up one.
    EXPECT_EQ(q.count(static_cast<float>(0.3000001)), 0);  // another float: not the 0.3 tier
    EXPECT_EQ(q.count(0.25f), 0);
    EXPECT_FALSE(q.add(0.3f, 9));  // a tier keeps its place and count
    EXPECT_EQ(q.count(0.3f), 5);
    EXPECT_TRUE(q.use(1.0f));
    // The 1.0 tier starts at 1, so the first use takes it to 0 and the second is refused, leaving
    // the count at 0.
    EXPECT_FALSE(q.use(1.0f));
    EXPECT_EQ(q.count(1.0f), 0);
    // An unknown tier gives the same false as an exhausted one, so the result alone doesn't tell
    // them apart.
    EXPECT_FALSE(q.use(0.25f));
}

TEST_F(WalletTest, TheKeyConstantsAndSelectionKindsAreTheServersAndThePanels) {
    EXPECT_STREQ(WithDrawlKeyControl::SignCashKey03, "Sign_0.3");
    EXPECT_STREQ(WithDrawlKeyControl::LotryCashKey03, "Lokey_0.3");
    EXPECT_STREQ(WithDrawlKeyControl::LotryCashKey05, "Lokey_0.5");
    EXPECT_STREQ(WithDrawlKeyControl::LotryCashKey10, "Lokey_1");
    EXPECT_EQ(&WithDrawlKeyControl::Instance(), &WithDrawlKeyControl::Instance());
    // The numbers are pinned because an enumerator inserted ahead of these would silently shift
    // them.
    EXPECT_EQ(static_cast<int>(WithdrawType::Vouchers), 0);
    EXPECT_EQ(static_cast<int>(WithdrawType::RedIcon), 1);
    EXPECT_EQ(static_cast<int>(WithdrawType::Lucky), 2);
}

}  // namespace
