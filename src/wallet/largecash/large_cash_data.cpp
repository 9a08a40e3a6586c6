#include "wallet/largecash/large_cash_data.h"

void to_json(nlohmann::json& j, const LargeCashData& d) {
    j = nlohmann::json{{"totalNum", d.totalNum}, {"cashTimes", d.cashTimes}};
}

void from_json(const nlohmann::json& j, LargeCashData& d) {
    const LargeCashData fresh;
    d.totalNum = j.value("totalNum", fresh.totalNum);
    d.cashTimes = j.value("cashTimes", fresh.cashTimes);
}
