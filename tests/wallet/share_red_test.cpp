// The dividend gems' manager: a fresh record's figures, the daily draw on a later date only,
// the gem counts and the saved record.
#include <gtest/gtest.h>

#include "wallet/sharered/share_red_data_manger.h"
#include "wallet_fixture.h"

namespace {

using sharered::DiamondsType;
using wex::DateTime;

class ShareRedTest : public WalletTest {
protected:
    // The manager outlives a single test, so it is dropped on both sides. The base constructor has
    // already made the test's store current here, and this destructor runs before the base's,
    // while that store is still in place.
    ShareRedTest() { ShareRedDataManger::Depose(); }
    ~ShareRedTest() override { ShareRedDataManger::Depose(); }

    ShareRedDataManger& runOn(const DateTime& utc) {
        // The clock is moved before the old instance goes, so the new one loads the saved record
        // on the chosen date. References into the previous manager are dead after this call.
        device_.set(utc);
        ShareRedDataManger::Depose();
        return ShareRedDataManger::Instance();
    }
    // Day 0 is 10 March; the tests go from day(-1), the 9th, to day(20), the 30th, so the sum
    // stays inside the month.
    static DateTime day(int n, int hour = 12) { return DateTime(2024, 3, 10 + n, hour, 0, 0, wex::DateTimeKind::Utc); }
};

TEST_F(ShareRedTest, AFreshRecordHasTheFirstFiguresAndNoGems) {
    const ShareRedData& d = runOn(day(0)).mdata;
    EXPECT_EQ(d.collectNums, 255421);
    EXPECT_GE(d.dayCashNum, 28000);
    EXPECT_LT(d.dayCashNum, 32000);
    EXPECT_GE(d.lastdayCashNum, 180);
    EXPECT_LT(d.lastdayCashNum, 210);
    EXPECT_EQ(d.dayCashNum, static_cast<float>(static_cast<int>(d.dayCashNum))) << "whole yuan";
    EXPECT_EQ(d.lastdatime, day(0));
    EXPECT_EQ(d.mdiamonds.size(), 5u);
    EXPECT_EQ(d.mdiamonds.count(DiamondsType::colorful), 0u);
    EXPECT_TRUE(store_.Has(ShareRedDataManger::kRecordKey)) << "saved at once";
}

TEST_F(ShareRedTest, TheFiguresAreDrawnAgainOnlyOnALaterDate) {
    // A copy, because the next runOn drops the manager that holds this record.
    const ShareRedData first = runOn(day(0)).mdata;
    EXPECT_EQ(runOn(day(0, 23)).mdata, first) << "the same day keeps them";
    for (DateTime back : {day(-1), DateTime(1970, 1, 1, 0, 0, 0, wex::DateTimeKind::Utc)})
        EXPECT_EQ(runOn(back).mdata, first) << "a clock set back keeps them: " << back.ToString();

    // The total may stand still or grow by up to 999 a day, so each day is measured against the
    // one before.
    int lastCount = first.collectNums;
    for (int n = 1; n <= 20; ++n) {
        const ShareRedData& d = runOn(day(n)).mdata;
        EXPECT_GE(d.collectNums, lastCount);
        EXPECT_LT(d.collectNums, lastCount + 1000);
        EXPECT_GE(d.dayCashNum, 28000);
        EXPECT_LT(d.dayCashNum, 32000);
        EXPECT_GE(d.lastdayCashNum, 180);
        EXPECT_LT(d.lastdayCashNum, 210);
        EXPECT_EQ(d.lastdatime, day(n));
        lastCount = d.collectNums;
    }
}

TEST_F(ShareRedTest, GemsOfTheFiveColoursCountAndSaveAColourfulOneChangesNothing) {
    ShareRedDataManger& m = runOn(day(0));
    m.AddDiamonds(static_cast<int>(DiamondsType::cyan), 1);
    m.AddDiamonds(static_cast<int>(DiamondsType::blue), 2);
    m.AddDiamonds(static_cast<int>(DiamondsType::colorful), 1);
    // Ids 0 and 99 must add no entry either: the size checked below stays at five.
    m.AddDiamonds(0, 1);
    m.AddDiamonds(99, 1);
    EXPECT_EQ(m.CountOf(DiamondsType::cyan), 1);
    EXPECT_EQ(m.CountOf(DiamondsType::blue), 2);
    EXPECT_EQ(m.CountOf(DiamondsType::colorful), 0);
    EXPECT_EQ(m.mdata.mdiamonds.size(), 5u);
    const auto counted = m.mdata.mdiamonds;
    EXPECT_EQ(runOn(day(0, 13)).mdata.mdiamonds, counted) << "saved";
    EXPECT_EQ(runOn(day(3)).CountOf(DiamondsType::blue), 2) << "a new day draws figures, not gems";
}

TEST_F(ShareRedTest, AnUnreadableRecordIsReplacedByAFreshOne) {
    // Valid JSON, yet the record is refused as a whole: its 7 must not survive beside fresh
    // values.
    store_.SaveText(ShareRedDataManger::kRecordKey, R"({"collectNums":7,"mdiamonds":{"9":1}})");
    EXPECT_EQ(runOn(day(0)).mdata.collectNums, 255421);
}

}  // namespace
