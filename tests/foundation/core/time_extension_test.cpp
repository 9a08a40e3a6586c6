/*
 * Checks the time helpers that need no stored timers: seconds to text, calendar-day comparison,
 * day and span arithmetic, and Unix timestamps. Countdown and SameDay are value-parameterised
 * suites, so each table row runs as a test of its own, while the remaining cases are plain tests.
 * The Unix test pins the device zone and clock with scoped objects, which must be alive before the
 * first conversion is made.
 */
#include "foundation/core/time_extension.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/error.h"

using wex::DateTime;
using wex::DateTimeKind;
using wex::TimeSpan;

namespace {

struct CountdownCase {
    int seconds;
    const char* text;
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of the
// case type. Without it a failing row would be shown as raw bytes.
void PrintTo(const CountdownCase& c, std::ostream* os) { *os << c.seconds; }
class Countdown : public ::testing::TestWithParam<CountdownCase> {};
TEST_P(Countdown, SecondTransFromMath) {
    EXPECT_EQ(TimeExtension::Second_TransFrom_Math(GetParam().seconds), GetParam().text) << GetParam().seconds;
}
// Below an hour the text has two parts, and from 3600 it has three. 90061 is 86400 + 3600 + 60 + 1
// and gets four parts, yet a whole number of days such as 86400 gets three. Negative input reads
// as "00:00".
INSTANTIATE_TEST_SUITE_P(Table, Countdown,
                         ::testing::Values(CountdownCase{0, "00:00"}, CountdownCase{59, "00:59"},
                                           CountdownCase{60, "01:00"}, CountdownCase{1800, "30:00"},
                                           CountdownCase{3599, "59:59"}, CountdownCase{3600, "01:00:00"},
                                           CountdownCase{36000, "10:00:00"}, CountdownCase{86399, "23:59:59"},
                                           CountdownCase{86400, "01:00:00"}, CountdownCase{90061, "01:01:01:01"},
                                           CountdownCase{864000, "10:00:00"}, CountdownCase{-1, "00:00"},
                                           CountdownCase{-3700, "00:00"}));

TEST(Countdown, ResultsAreIndependentCopiesOfTheSharedBuffer) {
    std::string first = TimeExtension::Second_TransFrom_Math(61);
    std::string second = TimeExtension::SecondTransfrom(90061);
    EXPECT_EQ(first, "01:01");
    EXPECT_EQ(second, "1天1小时1分钟1秒");
}

TEST(Countdown, OtherTextForms) {
    // Parts that are zero are left out, so 0 gives an empty string and 3600 gives hours alone.
    EXPECT_EQ(TimeExtension::SecondTransfrom(0), "");
    EXPECT_EQ(TimeExtension::SecondTransfrom(3600), "1小时");
    EXPECT_EQ(TimeExtension::SecondTransfrom(125), "2分钟5秒");
    // Here minutes and seconds stay even when zero, padded to two digits, and only the hours are
    // dropped when there are none.
    EXPECT_EQ(TimeExtension::Second_Trasnfrom_HMS(5), "00分钟05秒");
    EXPECT_EQ(TimeExtension::Second_Trasnfrom_HMS(3725), "01小时02分钟05秒");
    EXPECT_EQ(TimeExtension::Second_Trasnfrom_HMS(36000), "10小时00分钟00秒");
    EXPECT_EQ(TimeExtension::GetSecondString(3725), "01:02:05");
    // Hours are not carried into days: 360000 / 3600 is 100, and the field grows to three digits.
    EXPECT_EQ(TimeExtension::GetSecondString(360000), "100:00:00");
}

struct SameDayCase {
    DateTime a, b;
    bool same;
};
void PrintTo(const SameDayCase& c, std::ostream* os) { *os << c.a.ToString() << " vs " << c.b.ToString(); }
class SameDay : public ::testing::TestWithParam<SameDayCase> {};
TEST_P(SameDay, ComparesCalendarDates) {
    EXPECT_EQ(TimeExtension::IsSameDay(GetParam().a, GetParam().b), GetParam().same);
    // Swapping the arguments must not change the answer.
    EXPECT_EQ(TimeExtension::IsSameDay(GetParam().b, GetParam().a), GetParam().same);
}
// The rows sit on the boundaries: two minutes across midnight are different days, while almost 24
// hours within one date are the same day. Equal day numbers in another month or year must not
// match.
INSTANTIATE_TEST_SUITE_P(
    Table, SameDay,
    ::testing::Values(SameDayCase{DateTime(2024, 3, 4, 23, 59, 0), DateTime(2024, 3, 5, 0, 1, 0), false},
                      SameDayCase{DateTime(2024, 3, 4, 0, 0, 0), DateTime(2024, 3, 4, 23, 59, 0), true},
                      SameDayCase{DateTime(2024, 3, 4), DateTime(2024, 4, 4), false},
                      SameDayCase{DateTime(2023, 3, 4), DateTime(2024, 3, 4), false},
                      SameDayCase{DateTime(2023, 12, 31, 23, 59, 59), DateTime(2024, 1, 1), false},
                      SameDayCase{DateTime(2024, 1, 31, 23, 0, 0), DateTime(2024, 2, 1, 1, 0, 0), false},
                      SameDayCase{DateTime(2024, 2, 28, 12, 0, 0), DateTime(2024, 2, 29, 12, 0, 0), false},
                      SameDayCase{DateTime(2024, 2, 29, 0, 0, 0), DateTime(2024, 2, 29, 23, 59, 59), true},
                      SameDayCase{DateTime::MinValue(), DateTime(1, 1, 1, 23, 0, 0), true},
                      SameDayCase{DateTime::MinValue(), DateTime(1, 1, 2), false},
                      // kinds are not converted
                      SameDayCase{DateTime(2024, 3, 4, 23, 0, 0, DateTimeKind::Utc),
                                  DateTime(2024, 3, 4, 1, 0, 0, DateTimeKind::Local), true}));

TEST(TimeExtension, DayHelpers) {
    EXPECT_EQ(TimeExtension::GetTimeSpan_day(DateTime(2021, 3, 4, 17, 5, 0)), DateTime(2021, 3, 4));
    EXPECT_EQ(TimeExtension::GetMonthDays(DateTime(2024, 2, 10)), 29);
    // 2100 divides by 100 but not by 400, so it is no leap year.
    EXPECT_EQ(TimeExtension::GetMonthDays(DateTime(2100, 2, 10)), 28);
    // Two hours across midnight give 1, and the ten days in the next check give 3, so the result
    // is not the number of elapsed whole days.
    EXPECT_EQ(TimeExtension::DayTime(DateTime(2024, 3, 1, 23, 0, 0), DateTime(2024, 3, 2, 1, 0, 0)), 1);
    EXPECT_EQ(TimeExtension::DayTime(DateTime(2024, 3, 1), DateTime(2024, 3, 11)), 3);
    EXPECT_EQ(TimeExtension::DateTimeToString(DateTime(2024, 3, 1, 8, 9, 10)), "2024-03-01 08:09:10");
    EXPECT_EQ(TimeExtension::StringToDateTime("2024-03-01 08:09:10"), DateTime(2024, 3, 1, 8, 9, 10));
    EXPECT_THROW(TimeExtension::StringToDateTime("not a date"), wex::GameError);
}

TEST(TimeExtension, SpanCounts) {
    TimeSpan span(1, 2, 3, 4, 500);
    // 1 day, 2 hours, 3 minutes and 4 seconds make 93784, and the 500 milliseconds are dropped.
    EXPECT_EQ(TimeExtension::GetCountSeconds(span), 86400 + 7200 + 180 + 4);
    // The result is in seconds with a fraction, whatever the name says: 93784 plus 0.5.
    EXPECT_FLOAT_EQ(TimeExtension::Milliseconds(span), 93784.5f);
}

TEST(TimeExtension, UnixHelpersUseTheDeviceZone) {
    wex::ScopedZoneOffset zone(8 * 3600);
    wex::ScopedDeviceClock clock(DateTime(2024, 1, 1, 0, 0, 1, 600, DateTimeKind::Utc));
    EXPECT_EQ(TimeExtension::GetTimeStamp(true), 1'704'067'202);  // 1704067201.6 rounded
    EXPECT_EQ(TimeExtension::GetTimeStamp(false), 1'704'067'201'600);
    DateTime local = TimeExtension::ConvertIntDateTime(1'704'067'200);
    // Midnight UTC reads as 08:00 in the zone set above, eight hours ahead.
    EXPECT_EQ(local, DateTime(2024, 1, 1, 8, 0, 0));
    EXPECT_EQ(TimeExtension::TimestampToDateTimeOnMillisecons(1'704'067'200'500.0), DateTime(2024, 1, 1, 8, 0, 0, 500));
    // Converting back takes the eight hours off again, so the round trip ends at the starting
    // timestamp.
    EXPECT_DOUBLE_EQ(TimeExtension::DateTimeToTimestampOnSeconds(local), 1'704'067'200.0);
    EXPECT_DOUBLE_EQ(TimeExtension::DateTimeToTimeStampOnMillisecons(local), 1'704'067'200'000.0);
    // No zone is applied here: 86400.6 seconds round to 86401, where taking off eight hours would
    // leave about 57601.
    EXPECT_EQ(TimeExtension::DateTimeToUnixTimestamp(DateTime(1970, 1, 2, 0, 0, 0, 600)), 86401);
}

}  // namespace
