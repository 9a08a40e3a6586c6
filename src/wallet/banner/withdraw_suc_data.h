#pragma once
// WithdrawSucData: the success banner's saved record, "WithdrawSucData_Key_NoMain". It only
// counts the yuan the player has withdrawn through the withdrawals that show the banner. The
// record once also carried a placeholder picture that nothing read; it is not stored.
#include <nlohmann/json.hpp>

struct WithdrawSucData {
    float totalMoney = 0;
    bool operator==(const WithdrawSucData&) const = default;
};

// A record without the field keeps the new-record value.
void to_json(nlohmann::json& j, const WithdrawSucData& d);
void from_json(const nlohmann::json& j, WithdrawSucData& d);
