// The shared new-day rule of every daily reset.
#include "foundation/core/daily_reset.h"

#include <gtest/gtest.h>

namespace {

using wex::DateTime;

TEST(DailyReset, OnlyALaterCalendarDateIsANewDay) {
    struct Case {
        const char* name;
        DateTime stored, now;
        bool newDay;
    };
    // The stored and current dates are compared whole. From 10 May to 10 June the day number is
    // equal yet a new day has come, and from 10 February to 20 January it is larger yet none has.
    // A check of the day of the month alone would fail both. MinValue lies before the current
    // date, so a first run counts as a new day.
    const Case cases[] = {
        {"same day, morning to night", DateTime(2024, 3, 10, 0, 0, 0), DateTime(2024, 3, 10, 23, 59, 59), false},
        {"across midnight", DateTime(2024, 3, 9, 23, 59, 59), DateTime(2024, 3, 10, 0, 0, 0), true},
        {"next month", DateTime(2024, 1, 31), DateTime(2024, 2, 1), true},
        {"next year", DateTime(2023, 12, 31), DateTime(2024, 1, 1), true},
        {"same day of month a month later", DateTime(2024, 5, 10), DateTime(2024, 6, 10), true},
        {"clock back a day", DateTime(2024, 3, 10, 9, 0, 0), DateTime(2024, 3, 9, 9, 0, 0), false},
        {"clock back, later day of month", DateTime(2024, 2, 10), DateTime(2024, 1, 20), false},
        {"clock back a year, later month and day", DateTime(2025, 1, 1), DateTime(2024, 12, 31), false},
        {"clock set to 1970", DateTime(2024, 3, 10), DateTime(1970, 1, 1), false},
        {"clock back after being set forward", DateTime(2031, 7, 1), DateTime(2024, 3, 11), false},
        {"never stored", DateTime::MinValue(), DateTime(2024, 3, 10), true},
        {"stored at the end of time", DateTime::MaxValue(), DateTime(2024, 3, 10), false},
        {"kinds are not looked at", DateTime(2024, 3, 10, 23, 0, 0, wex::DateTimeKind::Utc),
         DateTime(2024, 3, 11, 1, 0, 0, wex::DateTimeKind::Local), true},
    };
    for (const Case& c : cases) {
        // Adds the case name to a failure message, since the rows share one expectation.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DailyReset::IsNewDay(c.stored, c.now), c.newDay);
    }
}

TEST(DailyReset, DaysBetweenCountsCalendarDates) {
    // Only 90 minutes pass, but one midnight lies between them, so the answer is 1. Elapsed time
    // divided by 24 hours would give 0.
    EXPECT_EQ(DailyReset::DaysBetween(DateTime(2024, 3, 10, 23, 0, 0), DateTime(2024, 3, 11, 0, 30, 0)), 1);
    EXPECT_EQ(DailyReset::DaysBetween(DateTime(2024, 3, 10), DateTime(2024, 3, 17, 12, 0, 0)), 7);
    // The sign is kept: a second date two days earlier gives -2, not 2 or 0.
    EXPECT_EQ(DailyReset::DaysBetween(DateTime(2024, 3, 10), DateTime(2024, 3, 8)), -2);
    EXPECT_EQ(DailyReset::DaysBetween(DateTime(2024, 2, 28), DateTime(2024, 3, 1)), 2);  // leap year
}

}  // namespace
