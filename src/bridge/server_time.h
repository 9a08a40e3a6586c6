#pragma once
// Reading the game server's answer to "/api/apps/game/timestamp.action": a number of seconds or
// milliseconds since 1970-01-01 00:00:00 UTC, possibly in double quotes. The number counts as
// milliseconds when its default text form is longer than 10 characters, else as seconds.
//
// Only a usable answer gives a time: an error status, a body that is no finite number, or a
// number outside the calendar (after 9999) or before the year the game came out is a failure,
// never "1970".
#include <optional>
#include <string_view>

#include "platform/core/date_time.h"

// No true server time lies before the game's release year.
inline constexpr int kEarliestServerYear = 2021;
extern const wex::DateTime kEarliestServerTime;

// The instant of the answer in the device's local time, or nullopt.
std::optional<wex::DateTime> parseServerTime(int status, std::string_view body);
