#pragma once
// Reading the game server's answer to "/api/apps/game/timestamp.action": a number of seconds or
// milliseconds since 1970-01-01 00:00:00 UTC, possibly in double quotes. The number counts as
// milliseconds when its default text form is longer than 10 characters, else as seconds.
//
// Only a usable answer gives a time: an error status, a body that is no finite number, or a
// number outside the calendar (before 1970 or after 9999) is a failure, never "1970".
#include <optional>
#include <string_view>

#include "platform/core/date_time.h"

// The instant of the answer in the device's local time, or nullopt.
std::optional<wex::DateTime> parseServerTime(int status, std::string_view body);
