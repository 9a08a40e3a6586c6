#pragma once
// TryParseExtension: tolerant parsing of numbers and flags from text; 0 (false) when the text
// is not a value. The parsing rules are wex::tryParse* (invariant, surrounding spaces allowed).
#include <string>
#include <string_view>

class TryParseExtension {
public:
    static int TryParseInt(std::string_view str);
    static double TryParseDouble(std::string_view str);
    static float GetFloat(std::string_view mstr);
    // "true" / "false" in any letter case; false otherwise.
    static bool TryParseBool(std::string_view str);
    // True when the text is a non-zero int.
    static bool TryParseIntToBool(std::string_view str);
    // Parses a float; a text that fails is logged, stripped of double quotes (logged) and parsed
    // again; 0 when it still fails.
    static float TryParseFloat(std::string_view text);
    // The correction step of TryParseFloat: the text without its double quotes.
    static std::string AutoCheckString(std::string_view str);
    static float IntToFloat(int value) { return static_cast<float>(value); }

    // `value` rounded to keepN decimals (written with "f{keepN}" and read back).
    static float GetFloat(float value, int keepN);
    // md / ratio as a float, rounded to 2 decimals.
    static float GetFloat(double md, double ratio);
    static float ConvertFloat(double md, double ratio);
    // mInt / ratio as a float, rounded to 2 decimals.
    static float GetRationValue(int mInt, float ratio);
    static float ConvertFloat(int mint, float ratio);
};
