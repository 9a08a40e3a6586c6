/*
 * Turns second counts into clock texts, converts between date-times and Unix time, and runs named
 * timers that are only a stored stamp. A timer call builds its key with TimeKey, reads the stamp
 * through storedStamp and compares it with the clock from TimeExtensionLinks, so that clock must
 * be installed before a stamp is set or measured. Nothing counts down in memory; the time left is
 * worked out afresh on each call. Formatters that use mSB clear it first and return a copy, so a
 * later call does not alter an earlier result.
 */
#include "foundation/core/time_extension.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "foundation/core/prefs_extension.h"
#include "foundation/core/time_extension_links.h"
#include "foundation/core/xdebug.h"

#include "platform/core/error.h"
#include "platform/core/format.h"
#include "foundation/core/daily_reset.h"

using wex::DateTime;
using wex::TimeSpan;

const DateTime TimeExtension::mDefaultTime = DateTime(DateTime::kUnixEpochTicks);
std::string TimeExtension::mSB = [] {
    std::string s;
    s.reserve(20);
    return s;
}();

namespace {

// The caller decides on the zero, since only it knows whether the value has one digit.
void appendPadded(std::string& out, int value, bool leadingZero) {
    if (leadingZero) out += '0';
    out += std::to_string(value);
}

std::int64_t roundToInt64(double v) { return static_cast<std::int64_t>(std::llround(v)); }

}  // namespace

bool TimeExtension::IsSameDay(const DateTime& a, const DateTime& b) {
    return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day();
}

DateTime TimeExtension::GetTimeSpan_day(const DateTime& time) { return time.Date(); }

DateTime TimeExtension::StringToDateTime(std::string_view text) {
    if (auto t = DateTime::TryParse(text)) return *t;
    throw wex::GameError("not a date-time: \"" + std::string(text) + "\"");
}

std::string TimeExtension::Second_TransFrom_Math(int seconds) {
    mSB.clear();
    if (seconds >= 86400) {
        // 863999 is the last second of day 9, so up to there the day count has one digit; 35999
        // below does the same for hours.
        appendPadded(mSB, seconds / 86400, seconds <= 863999);
        mSB += ':';
    }
    int r = seconds % 86400;
    if (r >= 3600) {
        appendPadded(mSB, r / 3600, r <= 35999);
        mSB += ':';
    }
    r %= 3600;
    if (r >= 60) {
        appendPadded(mSB, r / 60, r < 600);
        mSB += ':';
    } else {
        // Minutes are written even when zero, so a short time still reads as "00:07".
        mSB += "00:";
    }
    int s = seconds % 60;
    // The remainder of a negative count is zero or negative, so it ends up here as "00".
    if (s <= 0) mSB += "00";
    else appendPadded(mSB, s, s <= 9);
    return mSB;
}

// Each part is added only when above zero: 93784 gives "1天2小时3分钟4秒", and a negative count gives
// "".
std::string TimeExtension::SecondTransfrom(int seconds) {
    mSB.clear();
    if (seconds >= 86400) mSB += std::to_string(seconds / 86400) + "天";
    int r = seconds % 86400;
    if (r >= 3600) mSB += std::to_string(r / 3600) + "小时";
    r %= 3600;
    if (r >= 60) mSB += std::to_string(r / 60) + "分钟";
    if (seconds % 60 > 0) mSB += std::to_string(seconds % 60) + "秒";
    return mSB;
}

// Minutes and seconds are always written, and hours are not split into days: 18189 gives
// "05小时03分钟09秒", 90000 gives "25小时00分钟00秒".
std::string TimeExtension::Second_Trasnfrom_HMS(int seconds) {
    mSB.clear();
    if (seconds >= 3600) {
        appendPadded(mSB, seconds / 3600, seconds <= 35999);
        mSB += "小时";
    }
    int m = seconds % 3600 / 60;
    if (m > 0) mSB += wex::toText(m, "D2") + "分钟";
    else mSB += "00分钟";
    int s = seconds % 60;
    if (s > 0) mSB += wex::toText(s, "D2") + "秒";
    else mSB += "00秒";
    return mSB;
}

std::string TimeExtension::GetSecondString(int second) {
    return wex::formatText("{0:D2}:{1:D2}:{2:D2}", second / 3600, second % 3600 / 60, second % 60);
}

std::int64_t TimeExtension::GetTimeStamp(bool bflag) {
    TimeSpan since = DateTime::UtcNow() - DateTime::UnixEpoch();
    return roundToInt64(bflag ? since.TotalSeconds() : since.TotalMilliseconds());
}

// Uses the same local-time epoch as DateTimeToTimestampOnSeconds, which is its inverse; the
// millisecond pair works alike.
DateTime TimeExtension::ConvertIntDateTime(double d) { return mDefaultTime.ToLocalTime().AddSeconds(d); }
DateTime TimeExtension::TimestampToDateTimeOnMillisecons(double d) {
    return mDefaultTime.ToLocalTime().AddMilliseconds(d);
}
double TimeExtension::DateTimeToTimestampOnSeconds(const DateTime& time) {
    return (time - mDefaultTime.ToLocalTime()).TotalSeconds();
}
double TimeExtension::DateTimeToTimeStampOnMillisecons(const DateTime& t) {
    return (t - mDefaultTime.ToLocalTime()).TotalMilliseconds();
}
std::int64_t TimeExtension::DateTimeToUnixTimestamp(const DateTime& dateTime) {
    // Taking the kind of dateTime means no zone shift is applied, unlike the two conversions
    // above.
    DateTime epoch(DateTime::kUnixEpochTicks, dateTime.Kind());
    return roundToInt64((dateTime - epoch).TotalSeconds());
}

// Adds up whole parts, so milliseconds are dropped; the int result has room for about 24855 days.
int TimeExtension::GetCountSeconds(const TimeSpan& t) {
    return t.Days() * 86400 + t.Hours() * 3600 + t.Minutes() * 60 + t.Seconds();
}
// The result is in seconds with a millisecond fraction: a span of 1500 ms gives 1.5.
float TimeExtension::Milliseconds(const TimeSpan& t) {
    return static_cast<float>(GetCountSeconds(t)) + static_cast<float>(t.Milliseconds()) * 0.001f;
}
std::string TimeExtension::DateTimeToString(const DateTime& t) { return t.ToString(); }

int TimeExtension::DayTime(const DateTime& lastTime, const DateTime& nowTime) {
    // Cutting both to midnight counts date changes, not full 24-hour spans: 23:59 to 00:01 is 1
    // day. Eight days apart also gives 1.
    return (nowTime.Date() - lastTime.Date()).Days() % 7;
}
int TimeExtension::GetMonthDays(const DateTime& t) { return DateTime::DaysInMonth(t.Year(), t.Month()); }

namespace {

// A missing key and an unreadable text both come back empty, so callers handle them as one case.
std::optional<DateTime> storedStamp(std::string_view key) {
    std::string prefKey = TimeExtension::TimeKey(key);
    if (!PrefsExtension::HasKey(prefKey)) return std::nullopt;
    return DateTime::TryParse(PrefsExtension::GetPrefsString(prefKey));
}

int elapsedSeconds(const DateTime& since) {
    double s = (TimeExtensionLinks::NowTime() - since).TotalSeconds();
    // Limited to the int range before the cast, because casting a double outside it is undefined.
    if (s >= 2147483647.0) return 2147483647;
    if (s <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(s);
}

int remaining(int elapsed, int countSeconds) {
    // Widened so the subtraction cannot overflow. With 20 s elapsed of 60 the result is -40; from
    // 60 s on it is 0.
    long long left = static_cast<long long>(elapsed) - countSeconds;
    return left < 0 ? static_cast<int>(std::max<long long>(left, -2147483647LL - 1)) : 0;
}

}  // namespace

std::string TimeExtension::TimeKey(std::string_view key) { return "EXTENSION_TIME_" + std::string(key); }

void TimeExtension::SetTime(std::string_view key) {
    PrefsExtension::SetPrefsString(TimeKey(key), DateTimeToString(TimeExtensionLinks::NowTime()));
}

int TimeExtension::GetTimeInfo(std::string_view key) {
    auto stamp = storedStamp(key);
    if (!stamp) {
        XDebug::LogError("在此之前没有设置该时间节点");
        // The same value as a stamp set just now; only the log line tells them apart.
        return 0;
    }
    return elapsedSeconds(*stamp);
}

// A finished timer keeps its stamp and goes on returning 0 until SetTime restarts it or
// DelateTimeKey removes it.
int TimeExtension::GetTime(std::string_view key, int countSeconds) {
    auto stamp = storedStamp(key);
    if (!stamp) {
        SetTime(key);
        // The smallest int has no positive counterpart, so it is answered with the largest int.
        return countSeconds == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -countSeconds;
    }
    return remaining(elapsedSeconds(*stamp), countSeconds);
}

int TimeExtension::GetTime1(std::string_view key, int countSeconds) {
    auto stamp = storedStamp(key);
    if (!stamp) {
        SetTime(key);
        // remaining never returns a positive number, so 1 clearly marks the call that started the
        // timer.
        return 1;
    }
    return remaining(elapsedSeconds(*stamp), countSeconds);
}

void TimeExtension::DelateTimeKey(std::string_view key) { PrefsExtension::DelateKey(TimeKey(key)); }

// With isSet this works as a once-a-day gate: the first call of a day returns false and stamps,
// later ones return true. Without isSet nothing is written.
bool TimeExtension::IsToday(std::string_view key, bool isSet) {
    auto stamp = storedStamp(key);
    if (stamp && !DailyReset::IsNewDay(*stamp, TimeExtensionLinks::NowTime())) return true;
    if (isSet) SetTime(key);
    return false;
}
