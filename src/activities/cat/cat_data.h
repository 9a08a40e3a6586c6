#pragma once
// CatData: the cat tasks' record, saved whole under "CatDATA". Two daily tasks: task 1 counts
// red envelopes opened through a rewarded video (target 10), task 2 counts cats cleared from the
// board (target 100). A claimed task pays the front of a queue of yuan amounts, copied from the
// configuration sheet "TaskGet" when the record is first made; from then on the saved queue only
// shrinks.
//
// The member initialisers are the values of a new record, except the queue, which the manager
// fills from the sheet. Day is stored as "YYYY-MM-DD HH:MM:SS" local device time.
#include <array>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/date_time.h"

namespace wex {

// One entry of the payout queue: a copy of a TaskGet row (yuan).
struct CatTaskGet {
    int ID = 0;
    int GetM = 0;
    bool operator==(const CatTaskGet&) const = default;
};

struct CatData {
    int TaskTimes = 1;                     // not read
    int AllCat = 0;                        // not read
    int CatMoney = 0;                      // yuan collected toward the 188-yuan goal
    int CatNum = 0;                        // cats cleared in all
    DateTime Day = DateTime::Now();        // day stamp of the last daily reset (device clock)
    std::array<bool, 2> IsGet{false, false};  // task 1 and task 2 claimed today
    std::array<int, 2> now{0, 0};          // today's progress: [0] video envelopes, [1] cats
    int GetTimes = 0;                      // queue entries paid today
    std::vector<CatTaskGet> taskGets;      // the payout queue, consumed from the front

    bool operator==(const CatData&) const = default;
};

void to_json(nlohmann::json& j, const CatTaskGet& t);
void from_json(const nlohmann::json& j, CatTaskGet& t);
void to_json(nlohmann::json& j, const CatData& d);
void from_json(const nlohmann::json& j, CatData& d);

}  // namespace wex
