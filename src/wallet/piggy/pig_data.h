#pragma once
// PigData: the piggy bank's saved record, "piggyBankDataKey".
//
//   lastWDTime  when the last withdrawal was made (a new record takes the time it was made, so the
//               first day counts as withdrawn)
//   deposit     the balance in pig coins (10,000 are 1 yuan); a new record holds 888
//   records     the withdraw records the record button lists
//   cashDic     successful withdrawals per tier (0.3, 0.4 and 0.5 yuan)
//   IsFirstPig  the next envelope's pig coins are the install's first (a fixed 800)
//
// Dates are saved as "yyyy-MM-dd HH:mm:ss" text, the tiers of cashDic as their default number
// text ("0.3"). A stored date or tier that is no such text makes the record unreadable, so the
// store keeps it aside and the piggy bank starts afresh; a missing field takes its new-record value.
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/date_time.h"
#include "wallet/core/records_data.h"

struct PigData {
    static constexpr int kNewDeposit = 888;

    wex::DateTime lastWDTime;
    int deposit = kNewDeposit;
    std::vector<RecordsData> records;
    std::map<float, int> cashDic{{0.3f, 0}, {0.4f, 0}, {0.5f, 0}};
    bool IsFirstPig = true;

    bool operator==(const PigData&) const = default;
};

void to_json(nlohmann::json& j, const PigData& d);
void from_json(const nlohmann::json& j, PigData& d);
