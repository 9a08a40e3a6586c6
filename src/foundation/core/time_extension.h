#pragma once
// TimeExtension: calendar-day tests, countdown texts and Unix-time helpers.
//
// The countdown formatters build their text in the shared buffer mSB and return a copy of it.
// The default text form of a date-time is "yyyy-MM-dd HH:mm:ss" (never locale-dependent).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/date_time.h"

class TimeExtension {
public:
    // 1970-01-01 00:00:00, kind unspecified.
    static const wex::DateTime mDefaultTime;
    // The buffer the countdown formatters share (main thread only).
    static std::string mSB;

    // Same year, month and day of month; the time of day and the kinds are not looked at.
    static bool IsSameDay(const wex::DateTime& time1, const wex::DateTime& time2);
    // Midnight of the date of `time`, same kind.
    static wex::DateTime GetTimeSpan_day(const wex::DateTime& time);
    // The general date parse of wex::DateTime::TryParse; an unparsable text is a GameError.
    static wex::DateTime StringToDateTime(std::string_view text);

    // Countdown "mm:ss", from one hour "HH:mm:ss", from one day "dd:HH:mm:ss"; negative gives "00:00".
    static std::string Second_TransFrom_Math(int seconds);
    // "1天2小时3分钟4秒" without zero parts; 0 gives "".
    static std::string SecondTransfrom(int seconds);
    // "05小时03分钟09秒" style; hours only from 3600 s.
    static std::string Second_Trasnfrom_HMS(int seconds);
    // "HH:mm:ss" with hours not limited to 23 ("{0:D2}:{1:D2}:{2:D2}").
    static std::string GetSecondString(int second);

    // Whole seconds (bflag) or milliseconds since 1970-01-01 UTC of the device's UTC now.
    static std::int64_t GetTimeStamp(bool bflag);
    // Local time of the Unix instant `d` seconds / milliseconds after 1970-01-01 00:00:00 UTC.
    static wex::DateTime ConvertIntDateTime(double d);
    static wex::DateTime TimestampToDateTimeOnMillisecons(double d);
    // Seconds / milliseconds between `time` and 1970-01-01 00:00:00 UTC seen in local time.
    static double DateTimeToTimestampOnSeconds(const wex::DateTime& time);
    static double DateTimeToTimeStampOnMillisecons(const wex::DateTime& mdatetime);
    // Whole seconds between 1970-01-01 (taken as the same kind) and dateTime, rounded.
    static std::int64_t DateTimeToUnixTimestamp(const wex::DateTime& dateTime);

    static int GetCountSeconds(const wex::TimeSpan& timeSpan);
    static float Milliseconds(const wex::TimeSpan& timeSpan);
    static std::string DateTimeToString(const wex::DateTime& mtime);
    // Whole days between the two calendar dates, modulo 7 (negative when nowTime is earlier).
    static int DayTime(const wex::DateTime& lastTime, const wex::DateTime& nowTime);
    static int GetMonthDays(const wex::DateTime& mdateTime);

    // Named timers over the preference store, stamped with the game clock's NowTime
    // (TimeExtensionLinks) under the key "EXTENSION_TIME_{key}". A stamp that no longer reads
    // as a date-time counts as no stamp.
    static std::string TimeKey(std::string_view key);
    static void SetTime(std::string_view key);
    // Whole seconds from the stamp to now; without a stamp an error line and 0.
    static int GetTimeInfo(std::string_view key);
    // Without a stamp: stamps now and returns -countSeconds. Otherwise the seconds still to wait
    // (elapsed - countSeconds while negative), else 0.
    static int GetTime(std::string_view key, int countSeconds);
    // As GetTime, but 1 when it has just stamped.
    static int GetTime1(std::string_view key, int countSeconds);
    static void DelateTimeKey(std::string_view key);
    // True when the stamp's day has not passed (the shared new-day rule, daily_reset.h: a stamp
    // of a later day than a clock set back still holds); otherwise false, stamping now when isSet.
    static bool IsToday(std::string_view key, bool isSet);
};
