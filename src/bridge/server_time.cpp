#include "bridge/server_time.h"

#include <cmath>
#include <string>

#include "platform/core/format.h"
#include "platform/core/parse.h"

namespace {
// 9999-12-31 23:59:59.999 UTC in milliseconds since 1970.
constexpr double kLastMillisecond = 253402300799999.0;
}  // namespace

const wex::DateTime kEarliestServerTime(kEarliestServerYear, 1, 1);

std::optional<wex::DateTime> parseServerTime(int status, std::string_view body) {
    if (status < 200 || status > 299) return std::nullopt;
    std::string text;
    for (char c : body)
        if (c != '"') text.push_back(c);
    auto number = wex::parseDouble(text);
    if (!number || !std::isfinite(*number) || *number < 0) return std::nullopt;
    double ms = wex::defaultText(*number).size() > 10 ? *number : *number * 1000.0;
    if (ms > kLastMillisecond) return std::nullopt;
    // A server clock that is reset or broken answers 0 or a date long past; the game's dates
    // (days, sign-in, quotas) would jump back decades.
    wex::DateTime utc = wex::DateTime::UnixEpoch().AddMilliseconds(ms);
    if (utc < kEarliestServerTime) return std::nullopt;
    return utc.ToLocalTime();
}
