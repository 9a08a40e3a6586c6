/*
 * Checks calendar dates stored as a count of ticks from the start of year 1: building them from
 * fields, arithmetic, time spans, Unix time, zones, and writing and reading text. Tests that
 * depend on the current time or zone first pin them with scoped objects, so that results do not
 * vary with the machine. The last test swaps the clock source by hand and has to put the previous
 * one back itself.
 */
#include "platform/core/date_time.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/error.h"

using namespace wex;

namespace {

struct CalendarCase {
    int year, month, day;
    // Counted from 1. 29 February 2000 and 1 March 1900 are both day 60, because 1900 has no leap
    // day.
    int dayOfYear;
    DayOfWeek dow;
};
void PrintTo(const CalendarCase& c, std::ostream* os) { *os << c.year << "-" << c.month << "-" << c.day; }

class CalendarFields : public ::testing::TestWithParam<CalendarCase> {};

// The second date is built from the tick count alone, so its fields must be worked out from that
// number and cannot be copied from the input.
TEST_P(CalendarFields, RoundTripThroughTicks) {
    const auto& c = GetParam();
    DateTime t(c.year, c.month, c.day, 13, 45, 59, 123);
    DateTime back(t.Ticks());
    EXPECT_EQ(back.Year(), c.year);
    EXPECT_EQ(back.Month(), c.month);
    EXPECT_EQ(back.Day(), c.day);
    EXPECT_EQ(back.Hour(), 13);
    EXPECT_EQ(back.Minute(), 45);
    EXPECT_EQ(back.Second(), 59);
    EXPECT_EQ(back.Millisecond(), 123);
    EXPECT_EQ(back.DayOfYear(), c.dayOfYear);
    EXPECT_EQ(back.GetDayOfWeek(), c.dow);
}

// The dates sit where leap rules and range ends matter: the first and last supported years, a
// century year with a leap day, one without, and year ends of 365 and 366 days.
INSTANTIATE_TEST_SUITE_P(Dates, CalendarFields,
                         ::testing::Values(CalendarCase{1, 1, 1, 1, DayOfWeek::Monday},
                                           CalendarCase{1970, 1, 1, 1, DayOfWeek::Thursday},
                                           CalendarCase{2000, 2, 29, 60, DayOfWeek::Tuesday},
                                           CalendarCase{2000, 12, 31, 366, DayOfWeek::Sunday},
                                           CalendarCase{1900, 3, 1, 60, DayOfWeek::Thursday},
                                           CalendarCase{2021, 3, 4, 63, DayOfWeek::Thursday},
                                           CalendarCase{2024, 12, 31, 366, DayOfWeek::Tuesday},
                                           CalendarCase{2023, 12, 31, 365, DayOfWeek::Sunday},
                                           CalendarCase{9999, 12, 31, 365, DayOfWeek::Friday}));

TEST(DateTime, MinValueIsYearOne) {
    DateTime m = DateTime::MinValue();
    EXPECT_EQ(m.Ticks(), 0);
    EXPECT_EQ(m.ToString(), "0001-01-01 00:00:00");
    EXPECT_EQ(DateTime(), m);
    // A tick is 100 nanoseconds, so seven decimals show it whole. The maximum is one tick short of
    // year 10000.
    EXPECT_EQ(DateTime::MaxValue().ToString("yyyy-MM-dd HH:mm:ss.fffffff"), "9999-12-31 23:59:59.9999999");
    EXPECT_EQ(m.AddSeconds(90.5).MillisecondsSinceYearOne(), 90'500);
}

TEST(DateTime, InvalidFieldsAndOverflowAreErrors) {
    EXPECT_THROW(DateTime(2023, 2, 29), GameError);
    EXPECT_THROW(DateTime(2024, 13, 1), GameError);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), GameError);
    // One step past either end throws; the date neither wraps nor sticks at the limit.
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), GameError);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), GameError);
    EXPECT_NO_THROW(DateTime(2024, 2, 29));
}

TEST(DateTime, LeapYearsAndMonthLengths) {
    // A century year is a leap year only if 400 divides it, which lets 2000 in and keeps 1900 out.
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
}

TEST(DateTime, ArithmeticCrossesMonthAndYearEnds) {
    EXPECT_EQ(DateTime(2023, 12, 31, 23, 59, 59).AddSeconds(1), DateTime(2024, 1, 1));
    EXPECT_EQ(DateTime(2024, 2, 28, 12, 0, 0).AddDays(1), DateTime(2024, 2, 29, 12, 0, 0));
    EXPECT_EQ(DateTime(2023, 2, 28, 12, 0, 0).AddHours(24), DateTime(2023, 3, 1, 12, 0, 0));
    EXPECT_EQ(DateTime(2024, 3, 1).AddMinutes(-1), DateTime(2024, 2, 29, 23, 59, 0));
    // Adding months or years keeps the day where it can and otherwise takes the month's last day:
    // 31 January becomes 29 February, and 29 February 2024 becomes 28 February 2025.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 1, 15).AddMonths(-13), DateTime(2022, 12, 15));
}

TEST(DateTime, DifferenceIsATimeSpan) {
    // From midnight on 28 February to 2 March is three days, plus 1:02:03.4, which is 3723.4
    // seconds. The field getters return the part left over after the larger units, while the Total
    // getters convert the whole span.
    TimeSpan d = DateTime(2024, 3, 2, 1, 2, 3, 400) - DateTime(2024, 2, 28);
    EXPECT_EQ(d.Days(), 3);  // leap day included
    EXPECT_EQ(d.Hours(), 1);
    EXPECT_EQ(d.Minutes(), 2);
    EXPECT_EQ(d.Seconds(), 3);
    EXPECT_EQ(d.Milliseconds(), 400);
    EXPECT_DOUBLE_EQ(d.TotalSeconds(), 3 * 86400 + 3723.4);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);

    TimeSpan back = -TimeSpan::FromSeconds(90);
    // A negative span carries its sign in its fields: -90 seconds reads as -1 minute and -30
    // seconds, not as -2 minutes and 30.
    EXPECT_EQ(back.Minutes(), -1);
    EXPECT_EQ(back.Seconds(), -30);
    EXPECT_LT(back, TimeSpan());
}

TEST(DateTime, ComparisonsIgnoreKind) {
    // Only the ticks are compared, so equal clock readings of different kinds are equal even where
    // they name different moments. Convert to one kind before comparing moments.
    DateTime a(2024, 5, 1, DateTimeKind::Utc), b(2024, 5, 1, DateTimeKind::Local);
    EXPECT_EQ(a, b);
    EXPECT_LT(a, a.AddTicks(1));
    EXPECT_GT(DateTime(2024, 5, 2), a);
}

TEST(DateTime, UnixTimeBothWays) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime::FromUnixSeconds(0).Kind(), DateTimeKind::Utc);
    DateTime t = DateTime::FromUnixMilliseconds(1'700'000'000'123);
    EXPECT_EQ(t.ToString("yyyy-MM-dd HH:mm:ss.fff"), "2023-11-14 22:13:20.123");
    EXPECT_EQ(t.ToUnixMilliseconds(), 1'700'000'000'123);
    EXPECT_EQ(t.ToUnixSeconds(), 1'700'000'000);
    // The moment is half a second before 1970, or -0.5; cutting towards zero would give 0 and
    // merge it with the second after.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixSeconds(), -1);  // floored
}

TEST(DateTime, LocalConversionFollowsThePinnedZone) {
    // The offset is in seconds added to UTC: 20:30 plus eight hours is 04:30 on the next day.
    ScopedZoneOffset zone(8 * 3600);
    DateTime utc(2024, 1, 1, 20, 30, 0, DateTimeKind::Utc);
    DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local, DateTime(2024, 1, 2, 4, 30, 0));
    EXPECT_EQ(local.ToUniversalTime(), utc);
    // The local date's ticks are eight hours ahead, so the Unix conversion has to take its kind
    // into account to reach the same second.
    EXPECT_EQ(local.ToUnixSeconds(), utc.ToUnixSeconds());
    // Near MinValue the conversion clamps instead of failing.
    EXPECT_EQ(DateTime(0, DateTimeKind::Local).ToUniversalTime().Ticks(), 0);
}

TEST(DateTime, NowComesFromThePinnedDeviceClock) {
    ScopedZoneOffset zone(-5 * 3600);
    ScopedDeviceClock clock(DateTime(2024, 6, 1, 3, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 6, 1, 3, 0, 0));
    // 03:00 UTC less five hours is 22:00 on the day before, so Today is 31 May while UTC is
    // already in June.
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 5, 31, 22, 0, 0));
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 5, 31));
    clock.set(DateTime(2024, 6, 1, 5, 0, 0, DateTimeKind::Utc));
    // Moving the pinned clock to 05:00 UTC brings local time exactly to midnight of 1 June.
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 6, 1, 0, 0, 0));
}

TEST(DateTime, SystemClockIsRestoredAfterPinning) {
    { ScopedDeviceClock clock(DateTime(2001, 1, 1, DateTimeKind::Utc)); }
    // If the pinned clock had outlived its braces, the year would still be 2001.
    EXPECT_GT(DateTime::UtcNow().Year(), 2020);
}

struct FormatCase {
    const char* format;
    const char* expected;
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.format; }

class DateFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DateFormats, WriteFixedText) {
    // Month, day, minute and second have one digit and the milliseconds two, so padded and
    // unpadded specifiers give different text. Hour 17 tells the 24-hour form from the 12-hour
    // one.
    DateTime t(2021, 3, 4, 17, 5, 9, 42);
    EXPECT_EQ(t.ToString(GetParam().format), GetParam().expected);
}

// Text in single quotes and a character after a backslash are copied as they are, which is how a
// literal h can follow the hour. Characters that are no specifier, such as the Chinese ones, also
// pass through.
INSTANTIATE_TEST_SUITE_P(Specifiers, DateFormats,
                         ::testing::Values(FormatCase{"yyyy-MM-dd HH:mm:ss", "2021-03-04 17:05:09"},
                                           FormatCase{"yyyy/MM/dd", "2021/03/04"}, FormatCase{"MM-dd", "03-04"},
                                           FormatCase{"HH:mm:ss", "17:05:09"}, FormatCase{"mm:ss", "05:09"},
                                           FormatCase{"M/d H:m:s", "3/4 17:5:9"}, FormatCase{"fff", "042"},
                                           FormatCase{"yy", "21"}, FormatCase{"hh tt", "05 PM"},
                                           FormatCase{"yyyy年M月d日", "2021年3月4日"},
                                           FormatCase{"'at' HH\\h", "at 17h"}, FormatCase{"dddd ddd", "Thursday Thu"}));

TEST(DateTime, ParseStandardIsStrict) {
    auto t = DateTime::ParseStandard("2024-02-29 23:59:58");
    ASSERT_TRUE(t);
    EXPECT_EQ(*t, DateTime(2024, 2, 29, 23, 59, 58));
    // In order: a day that does not exist, a month without its zero, hour 24, a T for the space, a
    // leading space, no seconds, letters for digits, and empty text.
    for (const char* bad : {"2023-02-29 00:00:00", "2024-2-29 23:59:58", "2024-02-29 24:00:00", "2024-02-29T23:59:58",
                            " 2024-02-29 23:59:58", "2024-02-29 23:59", "abcd-ef-gh ij:kl:mn", ""})
        EXPECT_FALSE(DateTime::ParseStandard(bad)) << bad;
    DateTime out(2000, 1, 1);
    EXPECT_FALSE(DateTime::TryParseStandard("nope", out));
}

TEST(DateTime, GeneralParseAcceptsTheUsualForms) {
    EXPECT_EQ(DateTime::TryParse("2021-03-04"), DateTime(2021, 3, 4));
    EXPECT_EQ(DateTime::TryParse(" 2021/3/4 7:05 "), DateTime(2021, 3, 4, 7, 5, 0));
    // The digits after the point are a fraction of a second, so .5 means 500 milliseconds and not
    // 5.
    EXPECT_EQ(DateTime::TryParse("2021-03-04T17:05:09.5"), DateTime(2021, 3, 4, 17, 5, 9, 500));
    EXPECT_EQ(DateTime::TryParse("2021-03-04 17:05:09"), DateTime(2021, 3, 4, 17, 5, 9));
    // Dashes or slashes are both accepted, but not one of each in the same date.
    EXPECT_FALSE(DateTime::TryParse("2021-03/04"));
    EXPECT_FALSE(DateTime::TryParse("2021-02-30"));
    EXPECT_FALSE(DateTime::TryParse("yesterday"));
    // The default text form reads back.
    DateTime t(2030, 12, 31, 23, 59, 59);
    EXPECT_EQ(DateTime::TryParse(t.ToString()), t);
}

}  // namespace

// A device set to a date beyond the nanosecond clock's range (before 1677, after 2262) reads as
// that date, not as a wrapped one; beyond the calendar it holds at its ends.
TEST(DeviceClock, FarDatesDoNotWrap) {
    struct Case {
        std::int64_t unixSeconds;
        DateTime utc;
    };
    const Case cases[] = {
        {1'700'000'000, DateTime(2023, 11, 14, 22, 13, 20)},
        {10'413'792'000, DateTime(2300, 1, 1)},
        {-11'676'096'000, DateTime(1600, 1, 1)},
        {1'000'000'000'000'000, DateTime(9999, 12, 31, 23, 59, 59)},
        {-1'000'000'000'000'000, DateTime(1, 1, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unixSeconds);
        // A signed 64-bit count of nanoseconds ends near 9.22 billion seconds, so 2300 and 1600
        // both lie outside it. The two largest inputs lie beyond the calendar and stop at its last
        // whole second and its first.
        std::int64_t micros = detail::calendarMicros(c.unixSeconds, 0);
        // The lambda copies micros, so the installed source does not depend on the loop's
        // variable.
        auto previous = DateTime::SetClockSource([micros] { return micros; });
        EXPECT_EQ(DateTime::UtcNow(), c.utc);
        // The clock source is shared by the whole program; without this, later tests would read
        // the fake time.
        DateTime::SetClockSource(previous);
    }
    // Nanoseconds are cut down to whole microseconds; rounding up would give 1,000,000 and spill
    // into the next second.
    EXPECT_EQ(detail::calendarMicros(0, 999'999'999), 999'999);
}
