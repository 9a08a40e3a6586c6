// A device clock moved back never grants the wallet a new day: the day's withdraw quota and
// counters reset only on a later calendar date than the stored one. Each step is a new start of
// the app with the device clock (which the game clock follows here) at the given time.
#include <gtest/gtest.h>

#include "wallet_fixture.h"

namespace {

using wex::DateTime;

class WalletDailyClockTest : public WalletTest {};

TEST_F(WalletDailyClockTest, AClockSetBackGrantsNoSecondDaysQuota) {
    const DateTime today = DateTime(2024, 3, 10, 12, 0, 0, wex::DateTimeKind::Utc);
    auto take = [] {
        RedWithdrawData& w = RedWithdrawData::Instance();
        w.redDayData.todayWithdrawRmb = 0.3f;
        w.redData.dayCashDic = CashQuota::Default();
        w.redData.dayCashDic.use(0.3f);
        w.SaveData();
        w.SaveDayData();
    };
    auto renewed = [] {
        const RedWithdrawData& w = RedWithdrawData::Instance();
        return w.redDayData.todayWithdrawRmb == 0.0f && w.redData.dayCashDic == CashQuota::Default();
    };
    struct Step {
        const char* name;
        DateTime at;
        bool renewed;
    };
    const Step steps[] = {
        {"back a day", today.AddDays(-1), false},
        {"back to 1970", DateTime(1970, 1, 1, 0, 0, 0, wex::DateTimeKind::Utc), false},
        {"back a month, a later day of month", DateTime(2024, 2, 20, 12, 0, 0, wex::DateTimeKind::Utc), false},
        {"forward two days", today.AddDays(2), true},
        {"back again to the next day", today.AddDays(1), false},
        {"the forward date once more", today.AddDays(2).AddHours(6), false},
        {"the day after it", today.AddDays(3), true},
    };
    restart();
    take();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        device_.set(s.at);
        restart();
        EXPECT_EQ(renewed(), s.renewed);
        if (renewed()) take();
    }
}

}  // namespace
