/*
 * Converts record dates to and from a fixed-width text. Both directions go through
 * isValidRecordDate(), so whatever is formatted can be parsed back to the same value.
 */
#include "platform/storage/record_date.h"

#include <fmt/format.h>

#include "platform/core/error.h"

namespace wex {
namespace {

// 2000 is a leap year, 1900 is not.
bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysIn(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must already be known to lie in 1..12, or the index leaves the table;
    // isValidRecordDate() tests it before calling.
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// The caller guarantees that at + n lies within the text. Signs and spaces are refused.
bool digits(std::string_view s, std::size_t at, std::size_t n, int& out) {
    out = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

bool isValidRecordDate(const RecordDate& d) {
    return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= daysIn(d.year, d.month) && d.hour >= 0 && d.hour <= 23 && d.minute >= 0 && d.minute <= 59 &&
           d.second >= 0 && d.second <= 59;
}

std::string formatRecordDate(const RecordDate& d) {
    if (!isValidRecordDate(d)) throw GameError("date out of range for a record");
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", d.year, d.month, d.day, d.hour, d.minute, d.second);
}

std::optional<RecordDate> parseRecordDate(std::string_view s) {
    // Comes first because the fixed positions below are read without further bounds checks.
    if (s.size() != kRecordDatePattern.size()) return std::nullopt;
    if (s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':') return std::nullopt;
    RecordDate d;
    if (!digits(s, 0, 4, d.year) || !digits(s, 5, 2, d.month) || !digits(s, 8, 2, d.day) ||
        !digits(s, 11, 2, d.hour) || !digits(s, 14, 2, d.minute) || !digits(s, 17, 2, d.second))
        return std::nullopt;
    // Digits alone are not enough: "2024-02-30 00:00:00" gets this far and is refused here.
    if (!isValidRecordDate(d)) return std::nullopt;
    return d;
}

}  // namespace wex
