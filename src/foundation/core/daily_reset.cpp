/*
 * Turns both date-times into whole day numbers before subtracting, so 23:59 to 00:01 the next day
 * counts as one day.
 */
#include "foundation/core/daily_reset.h"

namespace {

long long dayNumber(const wex::DateTime& t) { return t.Ticks() / wex::TimeSpan::kTicksPerDay; }

}  // namespace

bool DailyReset::IsNewDay(const wex::DateTime& stored, const wex::DateTime& now) { return DaysBetween(stored, now) > 0; }

long long DailyReset::DaysBetween(const wex::DateTime& stored, const wex::DateTime& now) {
    return dayNumber(now) - dayNumber(stored);
}
