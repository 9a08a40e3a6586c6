/*
 * Reads numbers and flags from text with zero or false as the fallback, and rounds floats by
 * writing them out and parsing them back. The ratio helpers all end in the keepN overload of
 * GetFloat, which in turn uses the text overload.
 */
#include "foundation/core/try_parse_extension.h"

#include <cmath>

#include "foundation/core/xdebug.h"
#include "platform/core/format.h"
#include "platform/core/parse.h"

int TryParseExtension::TryParseInt(std::string_view str) {
    int v = 0;
    return wex::tryParseInt(str, v) ? v : 0;
}
double TryParseExtension::TryParseDouble(std::string_view str) {
    double v = 0;
    return wex::tryParseDouble(str, v) ? v : 0;
}
float TryParseExtension::GetFloat(std::string_view mstr) {
    float v = 0;
    return wex::tryParseFloat(mstr, v) ? v : 0;
}
bool TryParseExtension::TryParseBool(std::string_view str) {
    bool v = false;
    return wex::tryParseBool(str, v) && v;
}
// "2" and "-1" give true; the word "true" is not an int and gives false.
bool TryParseExtension::TryParseIntToBool(std::string_view str) {
    int v = 0;
    return wex::tryParseInt(str, v) && v != 0;
}

std::string TryParseExtension::AutoCheckString(std::string_view str) {
    XDebug::Log("字符串错误,正在尝试纠正字符串...");
    std::string s(str);
    if (s.find('"') != std::string::npos) {
        std::erase(s, '"');
        XDebug::Log("纠正成功,多余字符:\"");
    }
    return s;
}

float TryParseExtension::TryParseFloat(std::string_view text) {
    float v = 0;
    if (wex::tryParseFloat(text, v)) return v;
    // Runs only after a failed parse, so valid text is neither copied nor logged: "\"1.5\"" fails,
    // becomes 1.5 and then parses.
    std::string corrected = AutoCheckString(text);
    return wex::tryParseFloat(corrected, v) ? v : 0;
}

float TryParseExtension::GetFloat(float value, int keepN) {
    // Infinity and NaN skip the trip through text.
    if (!std::isfinite(value)) return value;
    std::string pattern(1, 'f');
    // A negative keepN counts as 0 decimals; 3.14159 with keepN 2 uses "f2" and gives 3.14.
    pattern += std::to_string(keepN < 0 ? 0 : keepN);
    return GetFloat(std::string_view(wex::toText(value, pattern)));
}
// The float cast and the int 2 select the keepN overload: 1 / 3 gives 0.33.
float TryParseExtension::GetFloat(double md, double ratio) { return GetFloat(static_cast<float>(md / ratio), 2); }
float TryParseExtension::ConvertFloat(double md, double ratio) { return GetFloat(md, ratio); }
float TryParseExtension::GetRationValue(int mInt, float ratio) {
    return GetFloat(static_cast<float>(mInt) / ratio, 2);
}
float TryParseExtension::ConvertFloat(int mint, float ratio) { return GetRationValue(mint, ratio); }
