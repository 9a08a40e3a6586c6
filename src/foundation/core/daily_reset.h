#pragma once
// DailyReset: the one rule by which every daily quota, count and reward decides that a new day
// has begun.
//
//   if (DailyReset::IsNewDay(record.lastTime, GameTime::GameClock::NowTime())) { ...reset...; record.lastTime = now; }
//
// A new day begins only when the calendar date of `now` is later than the stored one. A clock
// that went back (a day, to 1970, or back after it had been set forward) is not a new day: the
// stored date stays, so the day's rewards, once taken, cannot be taken again until the clock
// passes that date. The time of day and the kinds of the two date-times are not looked at.
#include "platform/core/date_time.h"

class DailyReset {
public:
    static bool IsNewDay(const wex::DateTime& stored, const wex::DateTime& now);
    // The whole days from the stored date to the date of `now` (negative when the clock went back).
    static long long DaysBetween(const wex::DateTime& stored, const wex::DateTime& now);
};
