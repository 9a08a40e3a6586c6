#pragma once
// The wallet's calendar rules, kept apart so they can be read and tested on their own.
//
// A new day is the shared rule of every daily reset (foundation/core/daily_reset.h).
//
// Consecutive days (the video sign-in streak): the same calendar day, or the day of month of
// `first` plus one day equals the day of month of `second`; month and year are not compared.
#include "platform/core/date_time.h"

namespace wallet_day {

bool IsConsecutiveDay(const wex::DateTime& first, const wex::DateTime& second);

}  // namespace wallet_day
