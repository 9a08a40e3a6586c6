#pragma once
// Run-time composite formatting with the game's pattern language, always in the invariant
// culture (decimal point '.', group separator ',', never the device locale).
//
// Patterns: "{index[,alignment][:format]}" items between literal text; "{{" and "}}" are literal
// braces. The alignment pads to its width (right-aligned when positive, left when negative).
// Number formats:
//   D[n]   integers only: at least n digits, zero-padded ("-05" for -5 with D2);
//   F[n]   fixed point with n decimals (2 when n is omitted);
//   N[n]   fixed point with n decimals (2 when omitted) and ',' between thousands;
//   G      the default text form;
//   custom patterns of '0' (digit or zero), '#' (digit if significant), '.', ',' between digit
//          placeholders (group thousands), '%' (value times 100), 'quoted' or "quoted" literals,
//          \x escapes; other characters are copied.
// Letters are case-insensitive ("f2" == "F2"). Rounding is half away from zero: standard formats
// round the exact binary value; custom patterns first round to 15 (double) or 7 (float)
// significant digits, as the game's original number formatting did.
// The default text form of a floating value is its shortest round-trip text, switching to
// exponent form ("1E+15", "1E-05") from 10^15 (double) or 10^7 (float) and below 10^-5.
// Strings ignore any format. Booleans write "True" or "False".
// A malformed pattern, a missing argument or a format the argument cannot take is a GameError
// whose message quotes the pattern.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace wex {

// One argument of a composite format.
class FormatArg {
public:
    using Value = std::variant<std::int64_t, std::uint64_t, double, float, bool, std::string>;

    FormatArg(bool v) : value_(v) {}  // NOLINT(google-explicit-constructor)
    template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool> && std::is_signed_v<I>, int> = 0>
    FormatArg(I v) : value_(static_cast<std::int64_t>(v)) {}  // NOLINT
    template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool> && std::is_unsigned_v<I>, int> = 0>
    FormatArg(I v) : value_(static_cast<std::uint64_t>(v)) {}  // NOLINT
    FormatArg(double v) : value_(v) {}                           // NOLINT
    FormatArg(float v) : value_(v) {}                            // NOLINT
    FormatArg(std::string v) : value_(std::move(v)) {}           // NOLINT
    FormatArg(std::string_view v) : value_(std::string(v)) {}    // NOLINT
    FormatArg(const char* v) : value_(std::string(v ? v : "")) {}  // NOLINT

    const Value& value() const { return value_; }
    // The argument written with a format ("" for the default text).
    std::string toText(std::string_view format) const;

private:
    Value value_;
};

std::string formatComposite(std::string_view pattern, std::span<const FormatArg> args);

// formatText("{0}分以上:", 1200) == "1200分以上:"; formatText("{0:f2}", 1.5) == "1.50".
template <class... A>
std::string formatText(std::string_view pattern, const A&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(false)};
    return formatComposite(pattern, std::span<const FormatArg>(list, sizeof...(A)));
}

// A number's own ToString(format): toText(0.456 * 100, "f0") == "46", toText(7, "D2") == "07".
std::string toText(std::int64_t value, std::string_view format);
std::string toText(int value, std::string_view format);
std::string toText(double value, std::string_view format);
std::string toText(float value, std::string_view format);

// The default text form of a number.
std::string defaultText(double value);
std::string defaultText(float value);

}  // namespace wex
