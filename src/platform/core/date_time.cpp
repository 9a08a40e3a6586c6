/*
 * Turns calendar fields, text, Unix time and the device clock into 100 ns tick counts and back.
 * Fields and parsed text are checked, reduced to a day count plus a time of day, and stored as one
 * number; reading a field or formatting splits that number again. Caller errors such as bad
 * fields, overflowing arithmetic or a bad format throw GameError, while the parsers return an
 * empty result and zone conversions clamp. The clock and the zone are two replaceable functions
 * shared by the whole process, and the scoped classes at the end swap them and put the previous
 * ones back.
 */
#include "platform/core/date_time.h"

#include <chrono>
#include <cmath>
#include <algorithm>
#include <ctime>

#include "platform/core/error.h"

namespace wex {

// Seconds are clamped before the multiplication, so even an extreme device date cannot overflow 64
// bits. Nanoseconds are cut to whole microseconds: 1999 becomes 1.
std::int64_t detail::calendarMicros(std::int64_t unixSeconds, long nanos) {
    constexpr std::int64_t kFirstSecond = -62'135'596'800;  // 0001-01-01 00:00:00 UTC
    constexpr std::int64_t kLastSecond = 253'402'300'799;   // 9999-12-31 23:59:59 UTC
    std::int64_t secs = std::clamp(unixSeconds, kFirstSecond, kLastSecond);
    return secs * 1'000'000 + nanos / 1000;
}

namespace {

// Days before each month, common years first and leap years second. The thirteenth entry is the
// year's length, so December's length is also a plain difference: 365 - 334 = 31.
constexpr int kDaysBefore[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};
constexpr std::int64_t kDaysPer400Years = 146097;
constexpr std::int64_t kDaysPer100Years = 36524;
constexpr std::int64_t kDaysPer4Years = 1461;

// Days from 0001-01-01 to January 1 of the year, counting leap days in the completed years only.
// Year 5 gives 4 * 365 + 1 = 1461.
std::int64_t daysToYear(int year) {
    std::int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

struct Civil {
    int year, month, day, dayOfYear;
};

// Peels off whole 400-, 100-, 4- and 1-year cycles, leaving n as the zero-based day within the
// year. Needs ticks of zero or more, which the DateTime constructor ensures.
Civil civilFromTicks(std::int64_t ticks) {
    std::int64_t n = ticks / TimeSpan::kTicksPerDay;
    std::int64_t y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    std::int64_t y100 = n / kDaysPer100Years;
    // The last day of a 400-year cycle has n = 146096, and 146096 / 36524 is 4. Holding it at 3
    // keeps December 31 of year 400 in that year instead of starting a fifth century.
    if (y100 == 4) y100 = 3;
    n -= y100 * kDaysPer100Years;
    std::int64_t y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    std::int64_t y1 = n / 365;
    // The same correction for the leap day that ends a 4-year cycle: n = 1460 gives 4, is held at
    // 3, and leaves n = 365, which is day 366.
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    Civil c{};
    c.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    c.dayOfYear = static_cast<int>(n) + 1;
    const int* before = kDaysBefore[DateTime::IsLeapYear(c.year) ? 1 : 0];
    // Finds the first month whose end lies beyond n. With n = 59 a common year gives March 1 (59 -
    // 59 + 1), a leap year February 29 (59 - 31 + 1).
    int m = 1;
    while (n >= before[m]) ++m;
    c.month = m;
    c.day = static_cast<int>(n - before[m - 1]) + 1;
    return c;
}

std::int64_t dateTicks(int year, int month, int day) {
    // The month must be checked before it is used as a table index below.
    if (year < 1 || year > 9999 || month < 1 || month > 12) throw GameError("date out of range");
    if (day < 1 || day > DateTime::DaysInMonth(year, month)) throw GameError("day out of range");
    std::int64_t days = daysToYear(year) + kDaysBefore[DateTime::IsLeapYear(year) ? 1 : 0][month - 1] + day - 1;
    return days * TimeSpan::kTicksPerDay;
}

std::int64_t timeTicks(int hour, int minute, int second, int millisecond) {
    // Second 60 is refused, so leap seconds cannot be represented.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw GameError("time of day out of range");
    return hour * TimeSpan::kTicksPerHour + minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond +
           millisecond * TimeSpan::kTicksPerMillisecond;
}

// Rounds halves away from zero: 2.5 ticks become 3 and -2.5 become -3.
std::int64_t roundedTicks(double value, std::int64_t scale) {
    double t = value * static_cast<double>(scale);
    t = t >= 0 ? std::floor(t + 0.5) : std::ceil(t - 0.5);
    // Written as a negated comparison so that NaN fails it too. The limit lies just under 2^63,
    // which keeps the cast below defined.
    if (!(std::fabs(t) < 9.2e18)) throw GameError("time value out of range");
    return static_cast<std::int64_t>(t);
}

// The device's calendar time. Not std::chrono::system_clock: its nanosecond count wraps for a
// device date past 2262 or before 1677. Seconds outside years 1 to 9999 are held at those ends.
std::int64_t systemMicros() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return detail::calendarMicros(now.tv_sec, now.tv_nsec);
}

std::int64_t systemOffset(std::int64_t utcUnixSeconds) {
    std::time_t t = static_cast<std::time_t>(utcUnixSeconds);
    std::tm local{};
    // A time the system cannot convert is treated as having no offset from UTC.
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

// The static is created on first use, so the clock also works when called during another file's
// static initialization. The reference lets SetClockSource replace it in place.
DateTime::ClockSource& clockSource() {
    static DateTime::ClockSource source = systemMicros;
    return source;
}
DateTime::ZoneOffsetProvider& zoneProvider() {
    static DateTime::ZoneOffsetProvider provider = systemOffset;
    return provider;
}

// Rounds toward negative infinity, where plain division rounds toward zero. One tick before 1970
// must fall in second -1, not second 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Widens with zeros but never cuts: 2024 at width 3 stays "2024".
void pad(std::string& out, std::int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
    out += digits;
}

// At least 1 for an index inside the text, so the formatting loop always moves forward.
int runLength(std::string_view f, std::size_t i) {
    std::size_t j = i;
    while (j < f.size() && f[j] == f[i]) ++j;
    return static_cast<int>(j - i);
}

constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Reads exactly `count` digits at `pos`.
bool digitsAt(std::string_view s, std::size_t pos, int count, int& value) {
    if (pos + count > s.size()) return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// Reads 1..maxCount digits at `pos`, advancing it.
bool someDigits(std::string_view s, std::size_t& pos, int maxCount, int& value, int* count = nullptr) {
    // Stops at maxCount and leaves further digits unread, so a five-digit year fails at the
    // caller's separator check.
    int n = 0;
    value = 0;
    while (pos < s.size() && n < maxCount && s[pos] >= '0' && s[pos] <= '9') {
        value = value * 10 + (s[pos] - '0');
        ++pos, ++n;
    }
    if (count) *count = n;
    return n > 0;
}

// The month test comes before DaysInMonth, which throws on a bad month; the parsers rely on this
// to report failure without an exception.
bool validDate(int y, int m, int d) { return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DateTime::DaysInMonth(y, m); }

}  // namespace

// These factories share roundedTicks, so NaN and spans too long for 64-bit ticks throw.
// FromSeconds(1.5) is 15,000,000 ticks.
TimeSpan TimeSpan::FromDays(double days) { return TimeSpan(roundedTicks(days, kTicksPerDay)); }
TimeSpan TimeSpan::FromHours(double hours) { return TimeSpan(roundedTicks(hours, kTicksPerHour)); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return TimeSpan(roundedTicks(minutes, kTicksPerMinute)); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return TimeSpan(roundedTicks(seconds, kTicksPerSecond)); }
TimeSpan TimeSpan::FromMilliseconds(double ms) { return TimeSpan(roundedTicks(ms, kTicksPerMillisecond)); }

// The other non-default constructors delegate here, so ticks_ stays within 0..kMaxTicks. The field
// arithmetic and the overflow test in AddTicks depend on that.
DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > kMaxTicks) throw GameError("date-time ticks out of range");
}
DateTime::DateTime(int year, int month, int day, DateTimeKind kind) : DateTime(dateTicks(year, month, day), kind) {}
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : DateTime(dateTicks(year, month, day) + timeTicks(hour, minute, second, millisecond), kind) {}

DateTime DateTime::UtcNow() {
    std::int64_t micros = clockSource()();
    // One microsecond is ten ticks. Clamping means a clock reading just past either end gives that
    // end instead of an exception.
    return clampedTicks(kUnixEpochTicks + micros * 10, DateTimeKind::Utc);
}
DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }
DateTime DateTime::Today() { return Now().Date(); }

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw GameError("month out of range");
    const int* before = kDaysBefore[IsLeapYear(year) ? 1 : 0];
    return before[month] - before[month - 1];
}

int DateTime::Year() const { return civilFromTicks(ticks_).year; }
int DateTime::Month() const { return civilFromTicks(ticks_).month; }
int DateTime::Day() const { return civilFromTicks(ticks_).day; }
int DateTime::DayOfYear() const { return civilFromTicks(ticks_).dayOfYear; }
DayOfWeek DateTime::GetDayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<DayOfWeek>((ticks_ / TimeSpan::kTicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::kTicksPerDay, kind_); }

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Compares against the room left on each side instead of adding first, because the sum itself
    // could overflow.
    if ((ticks > 0 && ticks > kMaxTicks - ticks_) || (ticks < 0 && ticks < -ticks_))
        throw GameError("date-time arithmetic out of range");
    return DateTime(ticks_ + ticks, kind_);
}
DateTime DateTime::AddMilliseconds(double ms) const { return AddTicks(roundedTicks(ms, TimeSpan::kTicksPerMillisecond)); }
DateTime DateTime::AddSeconds(double s) const { return AddTicks(roundedTicks(s, TimeSpan::kTicksPerSecond)); }
DateTime DateTime::AddMinutes(double m) const { return AddTicks(roundedTicks(m, TimeSpan::kTicksPerMinute)); }
DateTime DateTime::AddHours(double h) const { return AddTicks(roundedTicks(h, TimeSpan::kTicksPerHour)); }
DateTime DateTime::AddDays(double d) const { return AddTicks(roundedTicks(d, TimeSpan::kTicksPerDay)); }

DateTime DateTime::AddMonths(int months) const {
    Civil c = civilFromTicks(ticks_);
    // Counts months from year 0, so carrying over years is one division. January 2024 minus one
    // month is 24287, giving year 2023 and remainder 11, December.
    std::int64_t total = static_cast<std::int64_t>(c.year) * 12 + (c.month - 1) + months;
    std::int64_t year = floorDiv(total, 12);
    int month = static_cast<int>(total - year * 12) + 1;
    if (year < 1 || year > 9999) throw GameError("date-time arithmetic out of range");
    // January 31, 2024 plus one month takes min(31, 29), February 29. The time of day is added
    // back unchanged below.
    int day = std::min(c.day, DaysInMonth(static_cast<int>(year), month));
    return DateTime(dateTicks(static_cast<int>(year), month, day) + ticks_ % TimeSpan::kTicksPerDay, kind_);
}
// Goes through the same day limit, so February 29 plus one year is February 28.
DateTime DateTime::AddYears(int years) const { return AddMonths(years * 12); }

// For clock readings and zone shifts, where a value near either end may be pushed past it by the
// offset alone.
DateTime DateTime::clampedTicks(std::int64_t ticks, DateTimeKind kind) {
    if (ticks < 0) ticks = 0;
    if (ticks > kMaxTicks) ticks = kMaxTicks;
    return DateTime(ticks, kind);
}

std::int64_t DateTime::LocalOffsetSeconds(std::int64_t utcUnixSeconds) { return zoneProvider()(utcUnixSeconds); }

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    // Only the offset lookup uses whole seconds; the shift is applied to ticks_, so the fraction
    // of a second survives.
    std::int64_t unix = floorDiv(ticks_ - kUnixEpochTicks, TimeSpan::kTicksPerSecond);
    return clampedTicks(ticks_ + LocalOffsetSeconds(unix) * TimeSpan::kTicksPerSecond, DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // The offset is taken at the instant the local reading denotes (one correction step).
    std::int64_t localUnix = floorDiv(ticks_ - kUnixEpochTicks, TimeSpan::kTicksPerSecond);
    // Suppose the offset goes from +1 h to +2 h at 01:00 UTC. Local 01:30 first looks up 01:30 UTC
    // and gets +2 h, pointing at 23:30; the second lookup there gives +1 h, so the result is 00:30
    // UTC.
    std::int64_t offset = LocalOffsetSeconds(localUnix - LocalOffsetSeconds(localUnix));
    return clampedTicks(ticks_ - offset * TimeSpan::kTicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    // Checked before multiplying, so the tick product cannot overflow.
    if (seconds < -62'135'596'800LL || seconds > 253'402'300'799LL) throw GameError("unix time out of range");
    return DateTime(kUnixEpochTicks + seconds * TimeSpan::kTicksPerSecond, DateTimeKind::Utc);
}
DateTime DateTime::FromUnixMilliseconds(std::int64_t ms) {
    // The upper bound ends in 999 so that the whole last second of year 9999 is accepted.
    if (ms < -62'135'596'800'000LL || ms > 253'402'300'799'999LL) throw GameError("unix time out of range");
    return DateTime(kUnixEpochTicks + ms * TimeSpan::kTicksPerMillisecond, DateTimeKind::Utc);
}
std::int64_t DateTime::ToUnixSeconds() const {
    // Only Local goes through the zone. Calling ToUniversalTime for Unspecified would shift it,
    // since that method takes it as local.
    DateTime utc = kind_ == DateTimeKind::Local ? ToUniversalTime() : *this;
    return floorDiv(utc.ticks_ - kUnixEpochTicks, TimeSpan::kTicksPerSecond);
}
std::int64_t DateTime::ToUnixMilliseconds() const {
    DateTime utc = kind_ == DateTimeKind::Local ? ToUniversalTime() : *this;
    return floorDiv(utc.ticks_ - kUnixEpochTicks, TimeSpan::kTicksPerMillisecond);
}

std::string DateTime::ToString() const { return ToString("yyyy-MM-dd HH:mm:ss"); }

// Reads the format as runs of one repeated character, each run being one specifier whose length
// sets the width. Quoted text and escapes move i themselves and skip the advance at the bottom of
// the loop.
std::string DateTime::ToString(std::string_view f) const {
    Civil c = civilFromTicks(ticks_);
    std::string out;
    out.reserve(f.size() + 8);
    for (std::size_t i = 0; i < f.size();) {
        char ch = f[i];
        int n = runLength(f, i);
        switch (ch) {
            case 'y':
                // In year 2005 "yy" gives "05" and "y" gives "5"; three or more pad the full year,
                // so year 33 under "yyyy" is "0033".
                if (n == 2) pad(out, c.year % 100, 2);
                else if (n == 1) pad(out, c.year % 100, 1);
                else pad(out, c.year, n);
                break;
            // Longer runs are held to two digits, so "MMM" gives a number and not a month name.
            case 'M': pad(out, c.month, std::min(n, 2)); break;
            case 'd':
                if (n >= 3) {
                    std::string_view name = kDayNames[static_cast<int>(GetDayOfWeek())];
                    out += n == 3 ? name.substr(0, 3) : name;
                } else {
                    pad(out, c.day, n);
                }
                break;
            case 'H': pad(out, Hour(), std::min(n, 2)); break;
            // Hours 0 and 12 both show as 12.
            case 'h': pad(out, Hour() % 12 == 0 ? 12 : Hour() % 12, std::min(n, 2)); break;
            case 'm': pad(out, Minute(), std::min(n, 2)); break;
            case 's': pad(out, Second(), std::min(n, 2)); break;
            case 'f': {
                if (n > 7) throw GameError("bad date-time format \"" + std::string(f) + "\"");
                // The fraction has seven digits; surplus ones are dropped, not rounded, so
                // .1299999 under "fff" is 129. Padding keeps leading zeros: .05 under "ff" is
                // "05".
                std::int64_t fraction = ticks_ % TimeSpan::kTicksPerSecond;
                for (int k = n; k < 7; ++k) fraction /= 10;
                pad(out, fraction, n);
                break;
            }
            case 't': out += Hour() < 12 ? (n == 1 ? "A" : "AM") : (n == 1 ? "P" : "PM"); break;
            case '\'':
            case '"': {
                // Looks for the same quote character, so the other kind may appear inside the
                // literal.
                std::size_t end = f.find(ch, i + 1);
                if (end == std::string_view::npos) throw GameError("bad date-time format \"" + std::string(f) + "\"");
                out += f.substr(i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            case '\\':
                if (i + 1 >= f.size()) throw GameError("bad date-time format \"" + std::string(f) + "\"");
                out += f[i + 1];
                i += 2;
                continue;
            default: out.append(n, ch); break;
        }
        i += n;
    }
    return out;
}

std::optional<DateTime> DateTime::ParseStandard(std::string_view s) {
    int y, mo, d, h, mi, se;
    // The length test comes first, which makes the fixed index reads valid.
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    if (!digitsAt(s, 0, 4, y) || !digitsAt(s, 5, 2, mo) || !digitsAt(s, 8, 2, d) || !digitsAt(s, 11, 2, h) ||
        !digitsAt(s, 14, 2, mi) || !digitsAt(s, 17, 2, se))
        return std::nullopt;
    // Checking here keeps the throwing constructor from ever seeing bad fields.
    if (!validDate(y, mo, d) || h > 23 || mi > 59 || se > 59) return std::nullopt;
    return DateTime(y, mo, d, h, mi, se);
}

bool DateTime::TryParseStandard(std::string_view text, DateTime& out) {
    auto r = ParseStandard(text);
    // On failure the caller's value is left untouched.
    if (r) out = *r;
    return r.has_value();
}

std::optional<DateTime> DateTime::TryParse(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    std::size_t p = 0;
    int y, mo, d, n;
    if (!someDigits(s, p, 4, y, &n) || n != 4) return std::nullopt;
    if (p >= s.size() || (s[p] != '-' && s[p] != '/')) return std::nullopt;
    // The second separator must match the first, so "2024/1-5" is refused.
    char sep = s[p++];
    if (!someDigits(s, p, 2, mo)) return std::nullopt;
    if (p >= s.size() || s[p] != sep) return std::nullopt;
    ++p;
    if (!someDigits(s, p, 2, d) || !validDate(y, mo, d)) return std::nullopt;
    std::int64_t ticks = dateTicks(y, mo, d);
    if (p == s.size()) return DateTime(ticks);
    if (s[p] != ' ' && s[p] != 'T') return std::nullopt;
    ++p;
    int h, mi, se = 0;
    // The hour may have one or two digits, while minutes and seconds need exactly two.
    if (!someDigits(s, p, 2, h) || p >= s.size() || s[p] != ':') return std::nullopt;
    ++p;
    if (!digitsAt(s, p, 2, mi)) return std::nullopt;
    p += 2;
    std::int64_t fraction = 0;
    if (p < s.size() && s[p] == ':') {
        ++p;
        if (!digitsAt(s, p, 2, se)) return std::nullopt;
        p += 2;
        if (p < s.size() && s[p] == '.') {
            ++p;
            int digits = 0;
            int value;
            if (!someDigits(s, p, 7, value, &digits)) return std::nullopt;
            fraction = value;
            // Scales the digits to ticks: ".25" reads as 25 and becomes 2,500,000, a quarter
            // second.
            for (int k = digits; k < 7; ++k) fraction *= 10;
        }
    }
    // Leftover text fails here, such as a trailing "Z" or an eighth fraction digit. The range
    // tests also keep timeTicks from throwing.
    if (p != s.size() || h > 23 || mi > 59 || se > 59) return std::nullopt;
    return DateTime(ticks + timeTicks(h, mi, se, 0) + fraction);
}

DateTime::ClockSource DateTime::SetClockSource(ClockSource source) {
    // The stored function is moved out and at once replaced, so the caller gets something it can
    // hand back later to undo the change.
    ClockSource old = std::move(clockSource());
    clockSource() = source ? std::move(source) : ClockSource(systemMicros);
    return old;
}
DateTime::ZoneOffsetProvider DateTime::SetZoneOffsetProvider(ZoneOffsetProvider provider) {
    ZoneOffsetProvider old = std::move(zoneProvider());
    zoneProvider() = provider ? std::move(provider) : ZoneOffsetProvider(systemOffset);
    return old;
}

ScopedDeviceClock::ScopedDeviceClock(DateTime utcNow) : micros_(std::make_shared<std::int64_t>(0)) {
    set(utcNow);
    // The lambda holds its own share of the integer, so set() changes what it returns without
    // reinstalling it, and it stays valid if a copy outlives this object.
    previous_ = DateTime::SetClockSource([m = micros_] { return *m; });
}
// Restores what was installed at construction, so nested instances must end in reverse order of
// creation.
ScopedDeviceClock::~ScopedDeviceClock() { DateTime::SetClockSource(std::move(previous_)); }
void ScopedDeviceClock::set(DateTime utcNow) {
    // A Local value is converted with the zone in force at this call; later zone changes do not
    // move the pinned instant. Unspecified is taken as UTC, and the last tick digit is lost in
    // microseconds.
    DateTime utc = utcNow.Kind() == DateTimeKind::Local ? utcNow.ToUniversalTime() : utcNow;
    *micros_ = (utc.Ticks() - DateTime::kUnixEpochTicks) / 10;
}

// The lambda ignores the instant it is asked about, so there are no daylight-saving changes; 3600
// means one hour ahead of UTC all year.
ScopedZoneOffset::ScopedZoneOffset(std::int64_t secondsEastOfUtc)
    : previous_(DateTime::SetZoneOffsetProvider([secondsEastOfUtc](std::int64_t) { return secondsEastOfUtc; })) {}
ScopedZoneOffset::~ScopedZoneOffset() { DateTime::SetZoneOffsetProvider(std::move(previous_)); }

}  // namespace wex
