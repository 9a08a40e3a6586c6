#pragma once
// ShareRedData: the dividend gem's saved record ("ShareRedData_Key"): the day's invented pool
// figures and the player's gems per colour.
//
// Date-times are kept as "yyyy-MM-dd HH:mm:ss"; a stored text that is no such date makes the
// record unreadable (the store sets it aside). A field missing from a stored record takes its
// new-record value (the gem map: no gems of any colour).
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/date_time.h"

namespace sharered {
// The gem colours (ShareRedDataManger::DiamondsType); a `colorful` gem has no count.
enum class DiamondsType { cyan = 1, purple = 2, yellow = 3, red = 4, blue = 5, colorful = 6 };
}  // namespace sharered

struct ShareRedData {
    float dayCashNum = 0;      // today's pool in yuan
    float lastdayCashNum = 0;  // yesterday's amount per head in yuan
    int collectNums = 0;       // players who collected today
    wex::DateTime lastdatime;  // the game-clock time of the last daily draw
    std::map<sharered::DiamondsType, int> mdiamonds;

    bool operator==(const ShareRedData&) const = default;
};

void to_json(nlohmann::json& j, const ShareRedData& d);
void from_json(const nlohmann::json& j, ShareRedData& d);
