#pragma once
// Invariant number and flag parsing, and the defined conversions the money rules rely on.
//
// Rules (the game's original parsing rules, invariant culture):
// - Leading and trailing spaces, tabs, line feeds, carriage returns, vertical tabs and form feeds
//   are allowed; anything else around the value makes the parse fail.
// - Integers: an optional '+' or '-', then decimal digits only (no point, no exponent, no
//   group separators). A value outside the target type fails.
// - Floating values: an optional sign, digits with an optional '.' (".5" and "5." are accepted,
//   "." is not), then an optional exponent "e" or "E" with an optional sign and digits; or the
//   words "NaN", "Infinity", "-Infinity" in any letter case. Group separators and hexadecimal
//   forms are not accepted. A value beyond the type's range fails (it does not become infinity);
//   values below the smallest subnormal read as zero. Floats are rounded once, from the text.
// - Flags: "true" or "false" in any letter case.
// On failure the out value is set to zero (false).
#include <cstdint>
#include <optional>
#include <string_view>

namespace wex {

bool tryParseInt(std::string_view text, int& out);
bool tryParseInt64(std::string_view text, std::int64_t& out);
bool tryParseFloat(std::string_view text, float& out);
bool tryParseDouble(std::string_view text, double& out);
bool tryParseBool(std::string_view text, bool& out);

std::optional<int> parseInt(std::string_view text);
std::optional<std::int64_t> parseInt64(std::string_view text);
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::string_view text);
std::optional<bool> parseBool(std::string_view text);

// Truncates toward zero and saturates: NaN gives 0, values beyond the range (infinities
// included) give the nearest limit. saturatingToInt(2.9) == 2, saturatingToInt(-1e20) == INT_MIN.
int saturatingToInt(double value);
int saturatingToInt(float value);
std::int64_t saturatingToInt64(double value);

// Keeps the low 16 bits, read as two's complement: 32767 + 1 wraps to -32768, 65536 to 0,
// -1 stays -1. This is what a plain 16-bit cast of the original did with money counts.
std::int16_t wrapToInt16(std::int64_t value);
std::uint16_t wrapToUInt16(std::int64_t value);

}  // namespace wex
