#pragma once
// The capsule machine's saved records:
//   TwistePermanentData  "TwistedDataKey"     fragments, cash progress and prize, the current task,
//                                             the withdraw records and their total, the delivery
//                                             address, and the day stamp of the daily counts;
//   TwistedDayData       "TwistedDayDataKey"  today's draws and cash withdrawals.
// Both are saved whole. A stored date that is not a valid date makes the record unreadable (the
// store sets it aside and the machine starts afresh).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/date_time.h"
#include "wallet/core/records_data.h"

// The condition slots a capsule task may have (a task row's black1 … black6).
enum class Conditions { condition1 = 0, condition2 = 1, condition3 = 2, condition4 = 3, condition5 = 4, condition6 = 5 };

// The delivery address of the physical prizes, as the player typed it. Stored on this device
// only: nothing sends it anywhere, and nothing writes it to the log. Each field is kept within
// its length limit (characters), however it was made.
struct ConsigneeAddress {
    static constexpr std::size_t kNameLimit = 20;
    static constexpr std::size_t kPhoneLimit = 20;
    static constexpr std::size_t kAddressLimit = 100;

    std::string name, phoneNum, address;

    ConsigneeAddress() = default;
    ConsigneeAddress(std::string name, std::string phoneNum, std::string address);
    bool operator==(const ConsigneeAddress&) const = default;
};
void to_json(nlohmann::json& j, const ConsigneeAddress& a);
void from_json(const nlohmann::json& j, ConsigneeAddress& a);

struct TwistePermanentData {
    std::vector<int> conditionNums;           // remaining counts of the current task's conditions
    std::vector<Conditions> currConditions;   // which conditions the current task has
    int debrisIPhone = 0;                     // phone fragments collected
    int debrisIPad = 0;                       // tablet fragments collected
    float redPro = 0;                         // cash-draw progress in percent
    float redReward = 0;                      // yuan the next cash draw offers
    int taskId = 0;                           // key of the current task row (the first task makes it 1)
    float accumulativeWD = 0;                 // yuan of the withdraw records
    wex::DateTime lastLucky;                  // the day the daily counts belong to
    std::optional<ConsigneeAddress> address;  // none until the form is saved
    std::vector<RecordsData> records;         // the withdraw records
};
void to_json(nlohmann::json& j, const TwistePermanentData& d);
void from_json(const nlohmann::json& j, TwistePermanentData& d);

struct TwistedDayData {
    int dayLuckys = 0;    // draws counted today
    int dayWithdraw = 0;  // cash withdrawals today
};
void to_json(nlohmann::json& j, const TwistedDayData& d);
void from_json(const nlohmann::json& j, TwistedDayData& d);
