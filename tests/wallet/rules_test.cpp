// The wallet's pure rules: the amount of one envelope and the two calendar tests.
#include <gtest/gtest.h>

#include <climits>

#include "platform/core/date_time.h"
#include "wallet/core/envelope_amount.h"
#include "wallet/core/wallet_day.h"

namespace {

using wex::DateTime;

TEST(EnvelopeAmount, ScalesRoundsHalfToEvenCapsAndFloors) {
    struct Case {
        int base;
        bool firstBag;
        int coins;
    };
    const Case cases[] = {
        {1888, true, 1888},      // the first envelope pays the base as it is, above the cap
        {700, false, 800},       // 1050 capped
        {533, false, 800},       // 799.5 rounds to the even 800, not above the cap
        {532, false, 798},
        {11, false, 16},         // 16.5 gives 16
        {9, false, 14},          // 13.5 gives 14
        {5, false, 10},          // 7.5 gives 8, raised to 10
        {7, false, 10},          // 10.5 gives 10: exactly the floor
        {8, false, 12},
        {0, false, 10},
        {-400, false, 10},
        {INT_MAX, false, 800},   // beyond 16 bits: saturates, then the cap
        {30000, false, 800},     // 45000: beyond 16 bits as well
        {INT_MIN, false, 10},
        {5, true, 10},           // the floor holds for a first envelope too
        {40000, true, 32767},    // a first envelope is not capped, but still passes 16 bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.base) + (c.firstBag ? " first" : ""));
        EXPECT_EQ(envelope_amount::Coins(c.base, c.firstBag), c.coins);
    }
}

TEST(WalletDay, ConsecutiveDaysCompareTheDayOfMonthAfterOneDay) {
    struct Case {
        DateTime first, second;
        bool consecutive;
    };
    const Case cases[] = {
        {DateTime(2024, 3, 10, 1, 0, 0), DateTime(2024, 3, 10, 23, 0, 0), true},  // same day
        {DateTime(2024, 3, 9, 23, 0, 0), DateTime(2024, 3, 10, 0, 30, 0), true},
        {DateTime(2024, 1, 31), DateTime(2024, 2, 1), true},
        {DateTime(2024, 2, 28), DateTime(2024, 3, 1), false},  // 2024 is a leap year: the 29th follows
        {DateTime(2024, 3, 8), DateTime(2024, 3, 10), false},
        {DateTime(2024, 1, 9), DateTime(2024, 3, 10), true},   // month not compared
        {DateTime::MinValue(), DateTime(2024, 3, 2), true},    // the 2nd follows the 1st of year 1
        {DateTime::MinValue(), DateTime(2024, 3, 10), false},
        {DateTime::MaxValue(), DateTime(2024, 3, 1), false},   // the last day has no next day
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first.ToString() + " -> " + c.second.ToString());
        EXPECT_EQ(wallet_day::IsConsecutiveDay(c.first, c.second), c.consecutive);
    }
}

}  // namespace
