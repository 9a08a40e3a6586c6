#pragma once
// The wallet's calendar rules, kept apart so they can be read and tested on their own.
//
// New day: the stored day counts as past when the year, the month or the day of month of `now`
// is greater than the stored one, each compared on its own. With the clock moving forward this
// is exactly a change of calendar day. A clock that went back keeps the stored day unless one of
// the three fields is still greater: stored 25 February, now 20 January is the same day; stored
// 10 February, now 20 January is a new one (the day of month is greater). Saved quotas depend on
// this rule, so it is kept field by field rather than as a date comparison.
//
// Consecutive days (the video sign-in streak): the same calendar day, or the day of month of
// `first` plus one day equals the day of month of `second`; month and year are not compared.
#include "platform/core/date_time.h"

namespace wallet_day {

bool IsNewDay(const wex::DateTime& stored, const wex::DateTime& now);
bool IsConsecutiveDay(const wex::DateTime& first, const wex::DateTime& second);

}  // namespace wallet_day
