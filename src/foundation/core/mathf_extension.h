#pragma once
// MathfExtension: comparisons of numeric texts and one-decimal rounding.
#include <string>

class MathfExtension {
public:
    // s1 when its int value is greater (Max) or smaller (Min), else s2; ties give s2.
    static const std::string& Max(const std::string& s1, const std::string& s2);
    static const std::string& Min(const std::string& s1, const std::string& s2);
    // The value rounded to one decimal (written with one decimal and read back).
    static double Value_F1(double value);
};
