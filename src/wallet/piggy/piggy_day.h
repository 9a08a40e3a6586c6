#pragma once
// The piggy bank's day rule: one withdrawal per calendar day.
//
// The piggy bank counts as withdrawn today while the date of `now` is not later than the date of
// the last withdrawal. Only a later date opens the next withdrawal: a clock set back (a day, or to
// 1970) keeps the piggy bank withdrawn until its date passes the stamp again, so moving the clock
// back and forth never grants a second withdrawal for one date.
#include "platform/core/date_time.h"

namespace piggy_day {

inline bool WithdrawnToday(const wex::DateTime& lastWithdrawal, const wex::DateTime& now) {
    return !(now.Date() > lastWithdrawal.Date());
}

}  // namespace piggy_day
