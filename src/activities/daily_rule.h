#pragma once
// The activities' new-day rule: a daily reset is due only when the game clock's date is later
// than the stored one. A clock set back (by the player or by a server time behind the device)
// keeps the stored day, so it never opens a second day's reward; the day after the stored one
// opens the next as usual.
#include <tuple>

#include "platform/core/date_time.h"

namespace activities {

inline bool IsLaterDay(const wex::DateTime& stored, const wex::DateTime& now) {
    return std::make_tuple(now.Year(), now.Month(), now.Day()) >
           std::make_tuple(stored.Year(), stored.Month(), stored.Day());
}

}  // namespace activities
