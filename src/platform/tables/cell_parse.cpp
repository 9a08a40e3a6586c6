/*
 * Turns the text of one sheet cell into a number, bool, string or array, returning an error text
 * instead of throwing a parse error. Numbers try a short hand-written reader first and fall back
 * to std::from_chars, which also decides what counts as malformed or out of range. Numeric arrays
 * split on the separator and send each element through the same number path, so both share one set
 * of rules.
 */
#include "platform/tables/cell_parse.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <fmt/format.h>

namespace wex::cells {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t'; }

// from_chars accepts no leading '+', spreadsheets sometimes write one.
std::string_view dropPlus(std::string_view s) {
    // A '+' before '-' is kept so that from_chars rejects "+-5"; dropping it would let the cell
    // through as -5.
    return (s.size() > 1 && s[0] == '+' && s[1] != '-') ? s.substr(1) : s;
}

// Sheets hold short plain decimals ("12", "-0.25"); reading those directly is several times
// faster than the general parser, which stays for everything else (exponents, long digits).
// The result is exact: an integer mantissa below 2^53 divided by an exact power of ten is
// correctly rounded.
bool fastDecimal(std::string_view s, double& out) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    std::uint64_t mantissa = 0;
    int digits = 0, fraction = 0;
    bool point = false, any = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            // Leading zeros count too. The limit keeps the mantissa at or below 999999999999999,
            // under 2^53, and keeps fraction within the last index of kPow10.
            if (++digits > 15) return false;
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            if (point) ++fraction;
            any = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (!any) return false;
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // "-0.25" arrives here with mantissa 25 and fraction 2, so 25 / 100 gives 0.25 and the sign is
    // applied last.
    double v = static_cast<double>(mantissa) / kPow10[fraction];
    out = negative ? -v : v;
    return true;
}

bool fastInt(std::string_view s, int& out) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    // Nine digits reach at most 999999999, which fits an int, so the loop needs no overflow check.
    // "2147483648" has ten and goes to from_chars, which reports it as out of range.
    if (i == s.size() || s.size() - i > 9) return false;  // longer ones take the checked path
    int v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = negative ? -v : v;
    return true;
}

// An empty cell writes zero, while a failed parse leaves out as it was. A false result from a fast
// reader is not an error, only a handover to from_chars below. Messages quote the untrimmed cell,
// so the author sees it as written.
template <class T>
std::optional<std::string> parseNumber(std::string_view cell, T& out, const char* what) {
    std::string_view s = trim(cell);
    if (s.empty()) {
        out = T{};
        return std::nullopt;
    }
    if constexpr (std::is_same_v<T, int>) {
        if (fastInt(s, out)) return std::nullopt;
    } else if constexpr (std::is_same_v<T, double>) {
        if (fastDecimal(s, out)) return std::nullopt;
    } else {
        // A float read through double can differ from a direct read only for decimals that
        // fall on a float rounding midpoint; sheet values never carry that many digits.
        double d;
        if (s.size() <= 9 && fastDecimal(s, d)) {
            out = static_cast<float>(d);
            return std::nullopt;
        }
    }
    s = dropPlus(s);
    T value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec == std::errc::result_out_of_range) return fmt::format("'{}' is out of range for {}", cell, what);
    if (ec != std::errc{} || end != s.data() + s.size()) return fmt::format("'{}' is not {}", cell, what);
    // from_chars accepts "inf" and "nan" as floating-point text, so they have to be refused
    // separately.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return fmt::format("'{}' is not a finite number", cell);
    out = value;
    return std::nullopt;
}

template <class T>
std::optional<std::string> parseNumberArray(std::string_view cell, std::vector<T>& out, const char* what) {
    out.clear();
    std::string_view s = trim(cell);
    if (s.empty()) return std::nullopt;
    std::size_t index = 0;
    while (true) {
        std::size_t bar = s.find(kArraySeparator);
        std::string_view part = trim(s.substr(0, bar));
        // Checked here because parseNumber would read an empty element as 0. "1||3" fails at
        // element 2, and "1|2|" at element 3, since a trailing separator starts one more element.
        // Elements read before an error stay in out.
        if (part.empty()) return fmt::format("element {} of '{}' is empty", index + 1, cell);
        T value{};
        if (auto err = parseNumber(part, value, what)) return fmt::format("element {}: {}", index + 1, *err);
        out.push_back(value);
        if (bar == std::string_view::npos) return std::nullopt;
        s = s.substr(bar + 1);
        ++index;
    }
}

}  // namespace

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<std::string> parse(std::string_view cell, int& out) { return parseNumber(cell, out, "an integer"); }
std::optional<std::string> parse(std::string_view cell, float& out) { return parseNumber(cell, out, "a number"); }
std::optional<std::string> parse(std::string_view cell, double& out) { return parseNumber(cell, out, "a number"); }

std::optional<std::string> parse(std::string_view cell, bool& out) {
    std::string_view s = trim(cell);
    // Setting bit 0x20 turns an ASCII capital into its small letter, so "TRUE" matches "true". The
    // words passed in must therefore be lower case.
    auto is = [&](std::string_view word) {
        if (s.size() != word.size()) return false;
        for (std::size_t i = 0; i < s.size(); ++i)
            if ((s[i] | 0x20) != word[i]) return false;
        return true;
    };
    if (s.empty() || s == "0" || is("false")) {
        out = false;
    } else if (s == "1" || is("true")) {
        out = true;
    } else {
        return fmt::format("'{}' is not a bool (1, 0, true or false)", cell);
    }
    return std::nullopt;
}

std::optional<std::string> parse(std::string_view cell, std::string& out) {
    out.assign(cell);
    return std::nullopt;
}

std::optional<std::string> parse(std::string_view cell, std::vector<int>& out) {
    return parseNumberArray(cell, out, "an integer");
}
std::optional<std::string> parse(std::string_view cell, std::vector<float>& out) {
    return parseNumberArray(cell, out, "a number");
}

std::optional<std::string> parse(std::string_view cell, std::vector<std::string>& out) {
    out.clear();
    // Without this check an empty cell would give one empty element. Nothing is trimmed: "a||b"
    // gives three elements, "a|" gives two, and a single space gives one.
    if (cell.empty()) return std::nullopt;
    while (true) {
        std::size_t bar = cell.find(kArraySeparator);
        out.emplace_back(cell.substr(0, bar));
        if (bar == std::string_view::npos) return std::nullopt;
        cell = cell.substr(bar + 1);
    }
}

}  // namespace wex::cells
