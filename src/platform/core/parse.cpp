/*
 * Turns text into numbers and flags without consulting the locale, and narrows numbers with
 * defined results. Text is trimmed, checked for forms that std::from_chars treats differently,
 * then converted, and the conversion must use up every remaining character. The tryParse functions
 * do the work; the optional-returning ones wrap them. The saturating and wrapping conversions
 * stand apart from parsing.
 */
#include "platform/core/parse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace wex {
namespace {

// Spelled out because std::isspace depends on the C locale and is undefined for negative char
// values.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The result is a view into the caller's text, so it is valid only as long as that text.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Folds only ASCII letters; other bytes must match exactly.
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

template <class I>
bool parseInteger(std::string_view text, I& out) {
    out = 0;
    std::string_view s = trimmed(text);
    // from_chars takes a leading '-' but not '+', so the plus is removed here. A second sign must
    // then be refused, or "+-5" would read as -5.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && (s.front() == '-' || s.front() == '+')) return false;
    }
    if (s.empty()) return false;
    I v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // Stopping early is a failure too: "12.5" converts 12 and stops at the point, so r.ptr is not
    // the end.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    out = v;
    return true;
}

// Checks the accepted decimal syntax: [sign] digits [. digits] [e [sign] digits].
bool validDecimalSyntax(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t intDigits = 0, fracDigits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++intDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++fracDigits;
    }
    // One digit on either side of the point is enough: ".5" counts 0 + 1 and "5." counts 1 + 0,
    // but "." counts none.
    if (intDigits + fracDigits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++expDigits;
        // Without this "1e" would pass the syntax check, although its exponent has no digits.
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

template <class F>
bool parseFloating(std::string_view text, F& out) {
    out = 0;
    std::string_view s = trimmed(text);
    // The words come before the syntax check, which accepts only digit forms and so keeps
    // from_chars' own spellings such as "inf" out.
    if (equalsIgnoreCase(s, "NaN")) return out = std::numeric_limits<F>::quiet_NaN(), true;
    if (equalsIgnoreCase(s, "Infinity") || equalsIgnoreCase(s, "+Infinity"))
        return out = std::numeric_limits<F>::infinity(), true;
    if (equalsIgnoreCase(s, "-Infinity")) return out = -std::numeric_limits<F>::infinity(), true;
    if (!validDecimalSyntax(s)) return false;
    bool negative = false;
    // from_chars refuses '+', so either sign is removed and remembered. Negating at the end turns
    // "-0" into negative zero. front() is valid because the syntax check rejects empty text.
    if (s.front() == '+' || s.front() == '-') negative = s.front() == '-', s.remove_prefix(1);
    F v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow fails.
        std::string_view mantissa = s.substr(0, s.find_first_of("eE"));
        if (mantissa.find_first_not_of("0.") == std::string_view::npos) return out = 0, true;
        std::size_t e = s.find_first_of("eE");
        // Index e + 1 exists because the syntax check required a digit after the exponent letter.
        // As a double, "-1e-400" returns negative zero here.
        if (e != std::string_view::npos && s[e + 1] == '-') return out = negative ? -F(0) : F(0), true;
        return false;
    }
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    out = negative ? -v : v;
    return true;
}

template <class I, class F>
I saturating(F value) {
    // NaN must be caught first: it fails both limit comparisons, and casting it to an integer is
    // undefined.
    if (std::isnan(value)) return 0;
    // Limits as floating values: max+1 is exact as a power of two.
    constexpr F upper = static_cast<F>(std::numeric_limits<I>::max() / 2 + 1) * F(2);
    constexpr F lower = static_cast<F>(std::numeric_limits<I>::min());
    // For int, upper is 2^30 * 2 = 2^31. A float cannot hold 2^31 - 1, so the test is "at or above
    // 2^31" rather than "above the maximum".
    if (value >= upper) return std::numeric_limits<I>::max();
    if (value < lower) return std::numeric_limits<I>::min();
    return static_cast<I>(value);
}

}  // namespace

bool tryParseInt(std::string_view text, int& out) { return parseInteger(text, out); }
bool tryParseInt64(std::string_view text, std::int64_t& out) { return parseInteger(text, out); }
bool tryParseFloat(std::string_view text, float& out) { return parseFloating(text, out); }
bool tryParseDouble(std::string_view text, double& out) { return parseFloating(text, out); }
bool tryParseBool(std::string_view text, bool& out) {
    std::string_view s = trimmed(text);
    // out is false both for "false" and for unreadable text; only the return value tells them
    // apart.
    out = false;
    if (equalsIgnoreCase(s, "true")) return out = true, true;
    return equalsIgnoreCase(s, "false");
}

template <class T, bool (*Parse)(std::string_view, T&)>
static std::optional<T> optionalOf(std::string_view text) {
    T v{};
    if (Parse(text, v)) return v;
    return std::nullopt;
}

std::optional<int> parseInt(std::string_view t) { return optionalOf<int, tryParseInt>(t); }
std::optional<std::int64_t> parseInt64(std::string_view t) { return optionalOf<std::int64_t, tryParseInt64>(t); }
std::optional<float> parseFloat(std::string_view t) { return optionalOf<float, tryParseFloat>(t); }
std::optional<double> parseDouble(std::string_view t) { return optionalOf<double, tryParseDouble>(t); }
std::optional<bool> parseBool(std::string_view t) { return optionalOf<bool, tryParseBool>(t); }

int saturatingToInt(double value) { return saturating<int>(value); }
int saturatingToInt(float value) { return saturating<int>(value); }
std::int64_t saturatingToInt64(double value) { return saturating<std::int64_t>(value); }

std::int16_t wrapToInt16(std::int64_t value) {
    // Going through unsigned makes the mask work modulo 2^16 for negative input too: 40000 becomes
    // -25536.
    auto low = static_cast<std::uint16_t>(static_cast<std::uint64_t>(value) & 0xFFFFu);
    return static_cast<std::int16_t>(low);  // defined since C++20: modulo 2^16
}
std::uint16_t wrapToUInt16(std::int64_t value) {
    // Negative values wrap upward: -1 gives 65535.
    return static_cast<std::uint16_t>(static_cast<std::uint64_t>(value) & 0xFFFFu);
}

}  // namespace wex
