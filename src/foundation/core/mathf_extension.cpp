/*
 * Compares texts by their parsed ints, so "10" beats "9", and returns a reference to one of the
 * arguments, which must not be kept beyond a temporary passed in.
 */
#include "foundation/core/mathf_extension.h"

#include "foundation/core/try_parse_extension.h"
#include "platform/core/format.h"

const std::string& MathfExtension::Max(const std::string& s1, const std::string& s2) {
    return TryParseExtension::TryParseInt(s1) > TryParseExtension::TryParseInt(s2) ? s1 : s2;
}
const std::string& MathfExtension::Min(const std::string& s1, const std::string& s2) {
    return TryParseExtension::TryParseInt(s1) < TryParseExtension::TryParseInt(s2) ? s1 : s2;
}
double MathfExtension::Value_F1(double value) { return TryParseExtension::TryParseDouble(wex::toText(value, "F1")); }
