#pragma once
// The one text form of a date-time inside saved records: "YYYY-MM-DD HH:MM:SS" (local time of
// the device, 24-hour clock, whole seconds), for example "2024-03-01 08:05:09". Records keep
// dates as this text so a stored file stays readable and independent of any date type.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace wex {

inline constexpr std::string_view kRecordDatePattern = "YYYY-MM-DD HH:MM:SS";

struct RecordDate {
    int year = 1;  // 1 .. 9999
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    auto operator<=>(const RecordDate&) const = default;
};

// True when every field is in range (the day exists in its month).
bool isValidRecordDate(const RecordDate& d);
// The text form; a date out of range throws GameError.
std::string formatRecordDate(const RecordDate& d);
// Reads exactly the text form; nullopt for anything else or an impossible date.
std::optional<RecordDate> parseRecordDate(std::string_view text);

}  // namespace wex
