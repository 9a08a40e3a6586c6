/*
 * Converts the banner's running total to and from a one-key JSON object.
 */
#include "wallet/banner/withdraw_suc_data.h"

void to_json(nlohmann::json& j, const WithdrawSucData& d) { j = nlohmann::json{{"totalMoney", d.totalMoney}}; }

void from_json(const nlohmann::json& j, WithdrawSucData& d) { d.totalMoney = j.value("totalMoney", 0.0f); }
