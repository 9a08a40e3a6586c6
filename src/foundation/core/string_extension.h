#pragma once
// StringExtension: blank-text tests, text-buffer helpers and the unit abbreviation of long
// numbers (1234567 -> "1M"). An absent text of the original is an empty text here.
#include <map>
#include <string>
#include <string_view>
#include <vector>

class StringExtension {
public:
    static const std::string mUnitStr;  // "KMABCDEFGHIJLNOPQRSTUVWXYZ"
    static constexpr int UnitEvolve = 3;
    static std::vector<std::string> mUnitList;  // the unit letters, built on first use
    static std::map<std::string, int> mDic_Unit;  // letter -> UnitEvolve * (position + 1)

    // Empty, or exactly one of line feed, form feed, carriage return, tab, vertical tab.
    static bool IsNullStr(std::string_view s);
    // Logs "n", "f", "r", "t" or "v" for those single control characters, "null" for an empty text.
    static void CheckNullStr(std::string_view s);
    static bool IsEffectStr(std::string_view s);
    static bool IsNullOrEmpty(std::string_view s) { return s.empty(); }

    static void AddString(std::string& s, std::string_view addStr) { s += addStr; }
    // Appends str2 formatted by the pattern str1 ("{0}" items).
    static void AddStringFormat(std::string& s, std::string_view str1, std::string_view str2);
    static void UpdateString(std::string& s, std::string_view str) {
        s.clear();
        s.append(str);
    }
    static void ResetString(std::string& s) { s.clear(); }

    // "1234567" -> "1M", "123456" -> "123K"; texts of up to three characters come back unchanged.
    static std::string GetStringStr(const std::string& mstr);
    // 1234567 -> "1.234567M"; the exponent of an exponent form (1E+15) counts as its length.
    static std::string GetDoubleStr(double d);

private:
    static void buildUnits();
    // Lowers n to the largest multiple of UnitEvolve below it; false when that is below 1.
    static bool unitDigits(int& n);
};
