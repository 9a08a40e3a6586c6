#pragma once
// The seven-day withdraw's saved record ("SevenWithdrawDataMgr"): the activity's window, the
// running day and one TaskInfo per day of the sheet "SevenWithDrawConfig".
//
// Date-times are kept as "yyyy-MM-dd HH:mm:ss"; a stored text that is no such date makes the
// record unreadable (the store sets it aside). A field missing from a stored record takes its
// new-record value.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/date_time.h"

namespace seven {

// The state of one day.
enum class State {
    NoActive = 0,    // locked
    NoComplete = 1,  // running, target still open
    Arrived = 2,     // target reached, withdrawal open
    GotReward = 3,   // withdrawn
};

struct TaskInfo {
    int Days = 0;           // 1 to 7
    int Type = 0;           // SevenTaskType id of the task
    int NowValue = 0;
    int TargetValue = 0;
    std::string Dir;        // the task text; may hold {0} for the target
    State state = State::NoActive;
    wex::DateTime ActiveTime;  // when the day became the running day (unset while locked)
    std::string withdrawKey;   // the server's withdraw key of the day's amount
    float withdrawValue = 0;   // yuan

    bool operator==(const TaskInfo&) const = default;
};

struct Data {
    bool ActriveIsOpen = true;
    wex::DateTime StartTime;  // midnight of the first run's date
    wex::DateTime EndTime;    // StartTime + 7 days
    int RunningDays = 1;
    std::map<int, TaskInfo> Dic_taskInfo;

    bool operator==(const Data&) const = default;
};

void to_json(nlohmann::json& j, const TaskInfo& t);
void from_json(const nlohmann::json& j, TaskInfo& t);
void to_json(nlohmann::json& j, const Data& d);
void from_json(const nlohmann::json& j, Data& d);

}  // namespace seven
