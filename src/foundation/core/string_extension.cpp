/*
 * Recognises blank texts and shortens long numbers by swapping trailing digits for a unit letter.
 * Both shorteners build the shared unit tables first, then let unitDigits decide how many digits
 * the letter replaces. The text version cuts characters off, while the double version divides and
 * so keeps the fraction.
 */
#include "foundation/core/string_extension.h"

#include <cmath>

#include "foundation/core/xdebug.h"
#include "platform/core/format.h"
#include "platform/core/parse.h"

const std::string StringExtension::mUnitStr = "KMABCDEFGHIJLNOPQRSTUVWXYZ";
std::vector<std::string> StringExtension::mUnitList;
std::map<std::string, int> StringExtension::mDic_Unit;

namespace {

// Null means the text is not a single listed control character; a space or a two-character line
// ending gets null too.
const char* controlName(std::string_view s) {
    if (s.size() != 1) return nullptr;
    switch (s[0]) {
        case '\n': return "n";
        case '\f': return "f";
        case '\r': return "r";
        case '\t': return "t";
        case '\v': return "v";
        default: return nullptr;
    }
}

}  // namespace

bool StringExtension::IsNullStr(std::string_view s) { return s.empty() || controlName(s) != nullptr; }

void StringExtension::CheckNullStr(std::string_view s) {
    if (s.empty()) XDebug::Log("null");
    else if (const char* name = controlName(s)) XDebug::Log(name);
}

// Returns true for a blank text, the same answer as IsNullStr, and logs which kind it was.
bool StringExtension::IsEffectStr(std::string_view s) {
    CheckNullStr(s);
    return IsNullStr(s);
}

void StringExtension::AddStringFormat(std::string& s, std::string_view str1, std::string_view str2) {
    s += wex::formatText(str1, str2);
}

void StringExtension::buildUnits() {
    // A filled list marks both tables as built, so repeated calls add no duplicate letters.
    if (!mUnitList.empty()) return;
    for (std::size_t i = 0; i < mUnitStr.size(); ++i) {
        std::string letter(1, mUnitStr[i]);
        mUnitList.push_back(letter);
        mDic_Unit[letter] = UnitEvolve * static_cast<int>(i + 1);
    }
}

bool StringExtension::unitDigits(int& n) {
    // Stepping down first keeps at least one digit in front of the unit: 6 becomes 3 ("123K"), 7
    // becomes 6 ("1M"), and 3 reaches 0 and fails.
    --n;
    while (true) {
        if (n < 1) return false;
        if (n % UnitEvolve == 0) break;
        --n;
    }
    // Beyond the last unit letter the extra digits stay in the number.
    int most = UnitEvolve * static_cast<int>(mUnitStr.size());
    if (n > most) n = most;
    return true;
}

std::string StringExtension::GetStringStr(const std::string& mstr) {
    buildUnits();
    int n = static_cast<int>(mstr.size());
    if (!unitDigits(n)) return mstr;
    std::string head = mstr.substr(0, mstr.size() - static_cast<std::size_t>(n));
    const std::string& unit = mUnitList[static_cast<std::size_t>(n / UnitEvolve - 1)];
    XDebug::Log(std::to_string(n) + "/" + mstr + "->" + head + unit);
    return head + unit;
}

std::string StringExtension::GetDoubleStr(double d) {
    buildUnits();
    std::string text = wex::defaultText(d);
    int n = static_cast<int>(text.size());
    // For 1E+15 the count is 15, which unitDigits lowers to 12, so the head is 1000 and the letter
    // is the fourth, B. An unreadable exponent counts as 0 and leaves the text unchanged.
    if (std::size_t plus = text.find('+'); plus != std::string::npos) n = wex::parseInt(text.substr(plus + 1)).value_or(0);
    if (!unitDigits(n)) return text;
    std::string head = wex::defaultText(d / std::pow(10.0, n));
    const std::string& unit = mUnitList[static_cast<std::size_t>(n / UnitEvolve - 1)];
    XDebug::Log(std::to_string(n) + "/" + text + "->" + head + unit);
    return head + unit;
}
