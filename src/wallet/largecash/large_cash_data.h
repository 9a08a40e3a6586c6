#pragma once
// LargeCashData: the large-cash meter's saved record ("LargeCashData_key"): the total in yuan and
// the current step, the CoinNum of the configuration row that prices the next addition.
//
// The total is kept in whole fen (0.01 yuan, the smallest amount the pop-ups show): every addition
// is rounded to a whole fen before it is added, so the total is always the sum of the amounts the
// player was shown. A field missing from a stored record takes its new-record value.
#include <nlohmann/json.hpp>

struct LargeCashData {
    float totalNum = 0;  // yuan
    int cashTimes = 1;   // the step

    bool operator==(const LargeCashData&) const = default;
};

void to_json(nlohmann::json& j, const LargeCashData& d);
void from_json(const nlohmann::json& j, LargeCashData& d);
