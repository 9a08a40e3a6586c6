#pragma once
// Calendar date-times and time spans for the game's day rules, countdowns and saved dates.
//
// A DateTime is a count of 100 ns ticks since 0001-01-01 00:00:00 (MinValue) plus a kind that
// says whether the value is local device time, UTC or unspecified. Calendar fields are read from
// the ticks directly; no kind ever changes a field except through ToLocalTime/ToUniversalTime.
// Comparisons and differences look at the ticks only, never at the kind.
//
// Text forms are fixed and never depend on the device locale: the default form is
// "yyyy-MM-dd HH:mm:ss", and ToString(format) understands the custom specifiers listed there.
//
// The device clock and the local zone are replaceable so tests can pin "now" and the offset.
#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace wex {

class TimeSpan {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = kTicksPerMillisecond * 1000;
    static constexpr std::int64_t kTicksPerMinute = kTicksPerSecond * 60;
    static constexpr std::int64_t kTicksPerHour = kTicksPerMinute * 60;
    static constexpr std::int64_t kTicksPerDay = kTicksPerHour * 24;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : ticks_(days * kTicksPerDay + hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond +
                 milliseconds * kTicksPerMillisecond) {}

    // Fractions are rounded to the nearest tick.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    constexpr std::int64_t Ticks() const { return ticks_; }
    // Components truncate toward zero and carry the span's sign (-90 s has Minutes -1, Seconds -30).
    constexpr int Days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }

    constexpr double TotalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / kTicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / kTicksPerMillisecond; }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t ticks_ = 0;
};

namespace detail {
// Microseconds since 1970 of the device clock's seconds and nanoseconds, held within years 1 to
// 9999 (exposed for tests: the device clock itself cannot be set from one).
std::int64_t calendarMicros(std::int64_t unixSeconds, long nanos);
}  // namespace detail

enum class DateTimeKind { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    // MinValue, kind Unspecified.
    constexpr DateTime() = default;
    // Ticks outside MinValue..MaxValue are a GameError.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Fields out of range (month 13, February 30, hour 24, ...) are a GameError.
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(kMaxTicks); }
    static DateTime UnixEpoch() { return DateTime(kUnixEpochTicks, DateTimeKind::Utc); }

    // The device clock: local time, UTC, and local midnight of today.
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();

    static bool IsLeapYear(int year);
    // 28..31; a month outside 1..12 is a GameError.
    static int DaysInMonth(int year, int month);

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMillisecond % 1000); }
    DayOfWeek GetDayOfWeek() const;
    int DayOfYear() const;  // 1..366
    // Whole milliseconds since 0001-01-01 00:00:00.
    std::int64_t MillisecondsSinceYearOne() const { return ticks_ / TimeSpan::kTicksPerMillisecond; }

    // Midnight of the same date, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::kTicksPerDay); }

    // Arithmetic keeps the kind; leaving MinValue..MaxValue is a GameError.
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddMilliseconds(double ms) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;
    // Calendar steps; the day is clamped to the target month (Jan 31 + 1 month = Feb 28/29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    // Local is returned unchanged by ToLocalTime, Utc by ToUniversalTime; Unspecified counts as
    // UTC for ToLocalTime and as local for ToUniversalTime. Results clamp to MinValue..MaxValue.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;
    static DateTime SpecifyKind(DateTime t, DateTimeKind kind) { return DateTime(t.ticks_, kind); }

    // Unix time. From* give UTC values; To* take a Local value through the zone and read Utc and
    // Unspecified values as UTC; results are floored to whole units.
    static DateTime FromUnixSeconds(std::int64_t seconds);
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);
    std::int64_t ToUnixSeconds() const;
    std::int64_t ToUnixMilliseconds() const;

    // "yyyy-MM-dd HH:mm:ss".
    std::string ToString() const;
    // Custom format: yyyy yy y, MM M, dd d, ddd dddd (English day names), HH H, hh h, mm m, ss s,
    // f..fffffff (fraction digits), tt (AM/PM), 'quoted' or "quoted" literals, \x escapes one
    // character; every other character is copied. Always custom: "d" alone means the day.
    std::string ToString(std::string_view format) const;

    // Strictly "yyyy-MM-dd HH:mm:ss" (19 characters, valid fields); the result is Unspecified.
    static std::optional<DateTime> ParseStandard(std::string_view text);
    static bool TryParseStandard(std::string_view text, DateTime& out);
    // General date parse: surrounding spaces; date "yyyy-M-d" or "yyyy/M/d"; then optionally
    // ' ' or 'T' and "H:mm", "H:mm:ss" or "H:mm:ss.fffffff" (1-7 fraction digits). Unspecified.
    static std::optional<DateTime> TryParse(std::string_view text);

    TimeSpan operator-(const DateTime& o) const { return TimeSpan(ticks_ - o.ticks_); }
    DateTime operator+(TimeSpan s) const { return Add(s); }
    DateTime operator-(TimeSpan s) const { return AddTicks(-s.Ticks()); }
    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    std::strong_ordering operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

    // The device clock: microseconds since 1970-01-01 00:00:00 UTC. An empty source restores the
    // system clock. Returns the previous source.
    using ClockSource = std::function<std::int64_t()>;
    static ClockSource SetClockSource(ClockSource source);
    // The local zone: seconds east of UTC at a UTC instant (given in Unix seconds). An empty
    // provider restores the operating system's zone. Returns the previous provider.
    using ZoneOffsetProvider = std::function<std::int64_t(std::int64_t utcUnixSeconds)>;
    static ZoneOffsetProvider SetZoneOffsetProvider(ZoneOffsetProvider provider);
    // Seconds east of UTC at the given UTC instant, by the current provider.
    static std::int64_t LocalOffsetSeconds(std::int64_t utcUnixSeconds);

private:
    static DateTime clampedTicks(std::int64_t ticks, DateTimeKind kind);
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// Pins the device clock to a fixed UTC instant while it lives; for tests.
class ScopedDeviceClock {
public:
    explicit ScopedDeviceClock(DateTime utcNow);
    ~ScopedDeviceClock();
    ScopedDeviceClock(const ScopedDeviceClock&) = delete;
    ScopedDeviceClock& operator=(const ScopedDeviceClock&) = delete;
    // Moves the pinned instant.
    void set(DateTime utcNow);

private:
    std::shared_ptr<std::int64_t> micros_;
    DateTime::ClockSource previous_;
};

// Pins the local zone to a fixed offset east of UTC while it lives; for tests.
class ScopedZoneOffset {
public:
    explicit ScopedZoneOffset(std::int64_t secondsEastOfUtc);
    ~ScopedZoneOffset();
    ScopedZoneOffset(const ScopedZoneOffset&) = delete;
    ScopedZoneOffset& operator=(const ScopedZoneOffset&) = delete;

private:
    DateTime::ZoneOffsetProvider previous_;
};

}  // namespace wex
