/*
 * Turns numbers, strings and booleans into text under the pattern rules given in the header. A
 * number first becomes a Decimal, a string of significant digits with a decimal exponent, and
 * rounding, grouping and padding are then done on those characters rather than in floating point.
 * formatComposite splits a pattern into literal text and items and hands each item's format to
 * FormatArg::toText, which picks a route by the stored type. The numeric routes meet in
 * formatDecimal, which chooses a standard layout or a custom pattern. Faults in a pattern leave
 * through fail as a GameError; no state is kept between calls.
 */
#include "platform/core/format.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/core/error.h"

namespace wex {
namespace {

// value = 0.d1d2d3... x 10^exponent; no leading zeros in digits; empty digits is zero.
struct Decimal {
    // May stay set on a zero, for example after -0.001 is rounded to two decimals, so code that
    // writes a sign from a rounded value also tests isZero.
    bool negative = false;
    // 123.45 is held as "12345" with exponent 3, 0.05 as "5" with exponent -1, and 1200 as "12"
    // with exponent 4.
    std::string digits;
    int exponent = 0;
    bool isZero() const { return digits.empty(); }
};

[[noreturn]] void fail(std::string_view why, std::string_view pattern) {
    throw GameError(std::string(why) + " in format \"" + std::string(pattern) + "\"");
}

// Restores the Decimal form after digits were built or rounded. A dropped leading zero lowers the
// exponent, since the point sits before the first digit; a dropped trailing zero leaves the value
// unchanged. The sign is not touched.
void trimZeros(Decimal& d) {
    std::size_t lead = d.digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        d.digits.clear();
        d.exponent = 0;
        return;
    }
    d.digits.erase(0, lead);
    d.exponent -= static_cast<int>(lead);
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

Decimal fromInteger(std::int64_t v) {
    Decimal d;
    d.negative = v < 0;
    // The magnitude is negated as unsigned because the lowest int64 has no positive counterpart;
    // this way it yields 2^63 without signed overflow.
    std::uint64_t mag = d.negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    d.digits = std::to_string(mag);
    d.exponent = static_cast<int>(d.digits.size());
    trimZeros(d);
    return d;
}
Decimal fromUnsigned(std::uint64_t v) {
    Decimal d;
    d.digits = std::to_string(v);
    d.exponent = static_cast<int>(d.digits.size());
    trimZeros(d);
    return d;
}

// Expects the scientific form of std::to_chars, so an 'e' must be present. "1.2345e+02" gives
// digits "12345" and exponent 3.
Decimal fromScientificText(std::string_view s) {
    Decimal d;
    if (!s.empty() && s.front() == '-') d.negative = true, s.remove_prefix(1);
    std::size_t e = s.find('e');
    for (char c : s.substr(0, e))
        if (c != '.') d.digits += c;
    int exp10 = 0;
    // std::from_chars does not accept a leading '+', so it is stepped over; a '-' is left for it
    // to read.
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exp10);
    // One more than the written exponent, because the point moves from after the first digit to
    // before it.
    d.exponent = exp10 + 1;
    bool neg = d.negative;
    trimZeros(d);
    d.negative = neg;
    return d;
}

// Significant digits of a finite value: `precision` digits after the first (correctly rounded),
// or the shortest digits that read back as the same value when precision < 0.
template <class F>
Decimal fromScientific(F v, int precision) {
    // Holds the longest request: sign, first digit, point, kExactDigits digits and an exponent
    // such as "e+308", under 800 characters in all.
    char buf[900];
    // The shortest form uses the overload for F itself: 0.1f gives "1e-01", while widening it to
    // double first would expose digits such as 0.10000000149. With a precision the widening is
    // harmless, as each float is exactly a double.
    auto r = precision < 0 ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific)
                           : std::to_chars(buf, buf + sizeof buf, static_cast<double>(v), std::chars_format::scientific,
                                           precision);
    return fromScientificText(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

constexpr int kExactDigits = 780;  // enough for the exact expansion of any double (767 digits)

// Rounds half away from zero to `decimals` digits after the point.
void roundTo(Decimal& d, int decimals) {
    if (d.isZero()) return;
    // Number of leading digits that survive. For 123.45 and one decimal it is 3 + 1 = 4, so the
    // digit at index 4, a '5', decides and the result is 123.5. A negative `decimals` cuts into
    // the integer part, which the G format relies on.
    long keep = static_cast<long>(d.exponent) + decimals;
    if (keep >= static_cast<long>(d.digits.size())) return;
    // The first digit lies at least one place beyond the deciding one, so the value is under a
    // tenth of the last kept unit and becomes zero.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        // Carries through trailing nines. 9.99 to one decimal keeps "99", turns it into "00", then
        // gains a leading '1' and a higher exponent, giving 10. With nothing kept, as for 0.6 to
        // zero decimals, the same branch produces 1.
        long i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') d.digits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[static_cast<std::size_t>(i)];
        }
    }
    bool neg = d.negative;
    trimZeros(d);
    d.negative = neg;
}

// Empty for values below 1, so each caller decides whether a '0' is shown. Zeros removed by
// trimZeros are put back: "12" with exponent 4 gives "1200".
std::string integerDigits(const Decimal& d) {
    if (d.isZero() || d.exponent <= 0) return "";
    std::string s = d.digits.substr(0, std::min<std::size_t>(d.digits.size(), static_cast<std::size_t>(d.exponent)));
    if (static_cast<int>(s.size()) < d.exponent) s.append(static_cast<std::size_t>(d.exponent) - s.size(), '0');
    return s;
}
// The first `count` digits after the point.
std::string fractionDigits(const Decimal& d, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        // A negative index stands for a zero between the point and the first digit: 0.05 with
        // count 2 visits -1 and 0 and gives "05".
        long idx = static_cast<long>(d.exponent) + i;
        s += (d.isZero() || idx < 0 || idx >= static_cast<long>(d.digits.size())) ? '0' : d.digits[static_cast<std::size_t>(idx)];
    }
    return s;
}

std::string grouped(const std::string& intDigits) {
    std::string out;
    int n = static_cast<int>(intDigits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: in "1234567"
        // before index 1 and index 4.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += intDigits[static_cast<std::size_t>(i)];
    }
    return out;
}

std::string fixed(Decimal d, int decimals, bool group) {
    // Rounding comes first because it can add an integer digit (9.99 to 10.0) or leave zero, in
    // which case the sign is dropped: -0.001 with two decimals is "0.00".
    roundTo(d, decimals);
    std::string ip = integerDigits(d);
    if (ip.empty()) ip.push_back('0');
    std::string out = (d.negative && !d.isZero()) ? "-" : "";
    out += group ? grouped(ip) : ip;
    if (decimals > 0) {
        out += '.';
        out += fractionDigits(d, decimals);
    }
    return out;
}

// Shortest text with the exponent switch described in the header; maxPlain is 15 or 7.
std::string general(const Decimal& d, int maxPlain) {
    if (d.isZero()) return "0";
    std::string out = d.negative ? "-" : "";
    int digitsCount = static_cast<int>(d.digits.size());
    int scale = d.exponent;
    // Plain form is kept while the exponent is within maxPlain or the digits themselves reach the
    // units place. With maxPlain 15, 10^14 is written out and 10^15 becomes "1E+15", yet
    // 1234567890123456 stays plain as it needs no filler zeros. At the small end 0.0001 is plain
    // and 0.00001 becomes "1E-05".
    if (scale > std::max(digitsCount, maxPlain) || scale < -3) {
        out += d.digits[0];
        if (digitsCount > 1) {
            out += '.';
            out.append(d.digits, 1, std::string::npos);
        }
        int e = scale - 1;
        out += e < 0 ? "E-" : "E+";
        std::string ed = std::to_string(e < 0 ? -e : e);
        if (ed.size() < 2) ed.insert(ed.begin(), '0');
        out += ed;
        return out;
    }
    std::string ip = integerDigits(d);
    out += ip.empty() ? "0" : ip;
    // Digits left for the fraction; for 0.05 that is 1 - (-1) = 2, which counts the zero after the
    // point.
    int fracCount = digitsCount - scale;
    if (fracCount > 0) {
        out += '.';
        out += fractionDigits(d, fracCount);
    }
    return out;
}

std::string nonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v > 0 ? "Infinity" : "-Infinity";
}

// Parses "X12" into letter and precision; returns false when it is not a standard format.
bool standardSpec(std::string_view f, char& letter, int& precision) {
    // The length limit allows a precision of at most two digits. The outputs are meaningful only
    // when true is returned; precision is -1 when omitted, which keeps "F" apart from "F0".
    if (f.empty() || f.size() > 3) return false;
    char c = f[0];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    precision = -1;
    if (f.size() > 1) {
        precision = 0;
        for (char p : f.substr(1)) {
            if (p < '0' || p > '9') return false;
            precision = precision * 10 + (p - '0');
        }
    }
    letter = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
    return true;
}

struct CustomPattern {
    std::string_view text;
    int intPlaceholders = 0;
    // Counts integer placeholders from the first '0' onward, so "#0##" demands three digits.
    int minInt = 0;
    int maxDecimals = 0;
    // Position of the last '0' after the point: "0.0#" keeps at least one decimal and at most two.
    int minDecimals = 0;
    bool group = false;
    bool percent = false;
};

// First pass over a custom pattern, collecting what custom must know before it can write a
// character. Both passes have to skip quotes and escapes alike, or the placeholder counts would
// not match what is written.
CustomPattern analyse(std::string_view f) {
    CustomPattern p;
    p.text = f;
    bool afterPoint = false;
    bool seenZeroInt = false;
    bool lastWasPlaceholder = false;
    bool pendingComma = false;
    for (std::size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (c == '\'' || c == '"') {
            std::size_t end = f.find(c, i + 1);
            // custom looks for the closing quote without a check and depends on this failure
            // having been raised first.
            if (end == std::string_view::npos) fail("unclosed quote", f);
            i = end;
            lastWasPlaceholder = false;
            continue;
        }
        if (c == '\\') {
            ++i;
            lastWasPlaceholder = false;
            continue;
        }
        if (c == '0' || c == '#') {
            if (afterPoint) {
                ++p.maxDecimals;
                if (c == '0') p.minDecimals = p.maxDecimals;
            } else {
                ++p.intPlaceholders;
                if (c == '0') seenZeroInt = true;
                if (seenZeroInt) ++p.minInt;
                if (pendingComma) p.group = true;
            }
            pendingComma = false;
            lastWasPlaceholder = true;
            continue;
        }
        if (c == '.' && !afterPoint) {
            afterPoint = true;
            pendingComma = false;
        } else if (c == ',' && !afterPoint && lastWasPlaceholder) {
            // Only a candidate: grouping is switched on when another integer placeholder follows
            // before the point, so "#,##0" groups and "0,.0" does not.
            pendingComma = true;
        } else if (c == '%') {
            p.percent = true;
        }
        lastWasPlaceholder = false;
    }
    return p;
}

std::string custom(Decimal d, std::string_view f) {
    CustomPattern p = analyse(f);
    // Multiplies by 100 exactly by moving the point, and before rounding, so 0.4567 with "0.0%"
    // gives "45.7%".
    if (p.percent && !d.isZero()) d.exponent += 2;
    roundTo(d, p.maxDecimals);
    std::string ip = integerDigits(d);
    if (static_cast<int>(ip.size()) < p.minInt) ip.insert(0, static_cast<std::size_t>(p.minInt) - ip.size(), '0');
    std::string fp = fractionDigits(d, p.maxDecimals);
    while (static_cast<int>(fp.size()) > p.minDecimals && fp.back() == '0') fp.pop_back();

    // The sign goes ahead of the whole pattern, literals included: -5 with "x0" is "-x5".
    std::string out = (d.negative && !d.isZero()) ? "-" : "";
    int L = static_cast<int>(ip.size());
    int k = p.intPlaceholders;
    int intIndex = 0, fracIndex = 0;
    bool afterPoint = false;
    for (std::size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (c == '\'' || c == '"') {
            std::size_t end = f.find(c, i + 1);
            out += f.substr(i + 1, end - i - 1);
            i = end;
            continue;
        }
        if (c == '\\') {
            if (i + 1 < f.size()) out += f[++i];
            continue;
        }
        if (c == '0' || c == '#') {
            if (afterPoint) {
                if (fracIndex < static_cast<int>(fp.size())) out += fp[static_cast<std::size_t>(fracIndex)];
                ++fracIndex;
            } else if (p.group) {
                // The grouped number is written whole at the first integer placeholder and the
                // later ones add nothing.
                if (intIndex == 0) out += grouped(ip);
                ++intIndex;
            } else {
                // Aligns digits with placeholders from the right. "1234" in "00" starts at
                // position 2, so the first placeholder also writes the surplus "12"; "5" in "#0"
                // starts at -1, so the first one writes nothing.
                int pos = L - k + intIndex;
                if (intIndex == 0 && pos > 0) out += ip.substr(0, static_cast<std::size_t>(pos));
                if (pos >= 0) out += ip[static_cast<std::size_t>(pos)];
                ++intIndex;
            }
            continue;
        }
        if (c == '.' && !afterPoint) {
            afterPoint = true;
            // The point disappears with an empty fraction: 2 in "0.##" is "2".
            if (!fp.empty()) out += '.';
            continue;
        }
        if (c == ',' && !afterPoint) continue;
        out += c;
    }
    return out;
}

// Takes the same number in three precisions: `exact` for D, F, N and G with digits, `shortest` for
// the default text, and `customDigits`, already cut to the significant digits custom patterns may
// see.
std::string formatDecimal(const Decimal& exact, std::string_view f, bool integral, int maxPlain,
                          const Decimal& shortest, const Decimal& customDigits) {
    char letter;
    int precision;
    if (f.empty()) return general(shortest, maxPlain);
    if (standardSpec(f, letter, precision)) {
        switch (letter) {
            case 'D': {
                if (!integral) fail("D needs an integer", f);
                std::string ip = integerDigits(exact);
                if (ip.empty()) ip.push_back('0');
                // Padding precedes the sign, so the precision counts digits only.
                if (static_cast<int>(ip.size()) < precision) ip.insert(0, static_cast<std::size_t>(precision) - ip.size(), '0');
                if (exact.negative) ip.insert(ip.begin(), '-');
                return ip;
            }
            case 'F': return fixed(exact, precision < 0 ? 2 : precision, false);
            case 'N': return fixed(exact, precision < 0 ? 2 : precision, true);
            case 'G':
                if (precision <= 0) return general(shortest, maxPlain);
                {
                    Decimal d = exact;
                    // Turns a count of significant digits into decimals for roundTo. 12345 with G3
                    // passes 3 - 5 = -2, keeps "123" and is then written as "1.23E+04".
                    if (static_cast<int>(d.digits.size()) > precision) roundTo(d, precision - d.exponent);
                    return general(d, precision);
                }
            default: break;
        }
        // A single letter other than the standard ones is an error; letters with digits that are
        // not standard fall through to the custom pattern only when they hold placeholders.
        if (f.find_first_of("0#") == std::string_view::npos) fail("unknown number format", f);
    }
    return custom(customDigits, f);
}

std::string formatFloating(double v, std::string_view f) {
    // Must come before any digits are extracted, since to_chars writes infinities and NaN without
    // an exponent. The format is ignored for them.
    if (!std::isfinite(v)) return nonFinite(v);
    // A precision of 14 after the first digit makes 15 significant digits. The double nearest
    // 1.005 lies slightly below it, so F2 gives "1.00", while "0.00" sees 1.005 after that first
    // rounding and gives "1.01".
    return formatDecimal(fromScientific(v, kExactDigits), f, false, 15, fromScientific(v, -1), fromScientific(v, 14));
}
std::string formatSingle(float v, std::string_view f) {
    if (!std::isfinite(v)) return nonFinite(v);
    return formatDecimal(fromScientific(v, kExactDigits), f, false, 7, fromScientific(v, -1), fromScientific(v, 6));
}
std::string formatIntegral(const Decimal& d, std::string_view f) {
    if (f.empty()) {
        std::string ip = integerDigits(d);
        if (ip.empty()) ip.push_back('0');
        if (d.negative) ip.insert(ip.begin(), '-');
        return ip;
    }
    // The largest uint64 has 20 digits, so a limit of 20 keeps plain G out of exponent form.
    // Integers are exact already, so one Decimal fills all three roles.
    return formatDecimal(d, f, true, 20, d, d);
}

}  // namespace

std::string FormatArg::toText(std::string_view format) const {
    return std::visit(
        [&](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) return v;
            else if constexpr (std::is_same_v<V, bool>) return v ? "True" : "False";
            else if constexpr (std::is_same_v<V, std::int64_t>) return formatIntegral(fromInteger(v), format);
            else if constexpr (std::is_same_v<V, std::uint64_t>) return formatIntegral(fromUnsigned(v), format);
            else if constexpr (std::is_same_v<V, float>) return formatSingle(v, format);
            else return formatFloating(v, format);
        },
        value_);
}

std::string formatComposite(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            fail("unmatched '}'", pattern);
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // An item ends at the first '}', even inside a quoted literal of its format.
        std::size_t close = pattern.find('}', i + 1);
        if (close == std::string_view::npos) fail("unclosed '{'", pattern);
        std::string_view item = pattern.substr(i + 1, close - i - 1);
        // Only the first colon separates, so a format may contain more of them. The comma is then
        // sought in the part before it, which keeps the one in "{0:#,##0}" from being read as an
        // alignment.
        std::size_t colon = item.find(':');
        std::string_view head = item.substr(0, colon);
        std::string_view spec = colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
        std::size_t comma = head.find(',');
        std::string_view indexText = head.substr(0, comma);
        while (!indexText.empty() && indexText.back() == ' ') indexText.remove_suffix(1);
        std::size_t index = 0;
        auto ir = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // The whole text must be a number that fits: "1x", a sign or a leading space is refused,
        // and trailing spaces were removed above.
        if (indexText.empty() || ir.ec != std::errc() || ir.ptr != indexText.data() + indexText.size())
            fail("bad item index", pattern);
        if (index >= args.size())
            fail("missing argument " + std::to_string(index) + " (" + std::to_string(args.size()) + " given)", pattern);
        int width = 0;
        if (comma != std::string_view::npos) {
            std::string_view w = head.substr(comma + 1);
            while (!w.empty() && w.front() == ' ') w.remove_prefix(1);
            while (!w.empty() && w.back() == ' ') w.remove_suffix(1);
            auto wr = std::from_chars(w.data(), w.data() + w.size(), width);
            if (w.empty() || wr.ec != std::errc() || wr.ptr != w.data() + w.size()) fail("bad item alignment", pattern);
        }
        std::string text;
        // toText knows only the item's format, so the error is raised again with the full pattern
        // added to its message.
        try {
            text = args[index].toText(spec);
        } catch (const GameError& e) {
            fail(std::string(e.what()), pattern);
        }
        // The width is a minimum counted in bytes and longer text is not cut. 42 gives "   42"
        // with width 5 and "42   " with -5.
        std::size_t w = static_cast<std::size_t>(width < 0 ? -width : width);
        if (text.size() < w) {
            if (width > 0) text.insert(0, w - text.size(), ' ');
            else text.append(w - text.size(), ' ');
        }
        // Argument text is appended without being scanned, so braces inside it stay literal.
        out += text;
        i = close + 1;
    }
    return out;
}

// These wrappers go through FormatArg, so a number reads the same here as inside a composite
// pattern.
std::string toText(std::int64_t value, std::string_view format) { return FormatArg(value).toText(format); }
std::string toText(int value, std::string_view format) { return FormatArg(value).toText(format); }
std::string toText(double value, std::string_view format) { return FormatArg(value).toText(format); }
std::string toText(float value, std::string_view format) { return FormatArg(value).toText(format); }
std::string defaultText(double value) { return FormatArg(value).toText(""); }
// Kept apart from the double overload so that 0.1f reads "0.1", using the float's own shortest
// digits.
std::string defaultText(float value) { return FormatArg(value).toText(""); }

}  // namespace wex
