/*
 * Converts the seven-day record to and from JSON through the to_json and from_json functions that
 * nlohmann::json finds by argument type. Data nests one TaskInfo per day, so converting Data runs
 * the TaskInfo pair for each entry. Reading fills a fresh object and moves it into the target at
 * the end, so an exception midway leaves the caller's object unchanged.
 */
#include "wallet/seven/seven_withdraw_data.h"

#include <stdexcept>

namespace seven {

namespace {

nlohmann::json dateText(const wex::DateTime& t) { return t.ToString(); }

template <class V>
void readField(const nlohmann::json& j, const char* key, V& field) {
    // A missing key leaves the default in place; a key holding an incompatible type makes get
    // throw.
    if (auto it = j.find(key); it != j.end()) field = it->get<V>();
}

void readDate(const nlohmann::json& j, const char* key, wex::DateTime& field) {
    auto it = j.find(key);
    if (it == j.end()) return;
    auto parsed = wex::DateTime::ParseStandard(it->get<std::string>());
    // The error names the key, so a log shows which date failed.
    if (!parsed) throw std::invalid_argument(std::string(key) + " is not a yyyy-MM-dd HH:mm:ss date");
    field = *parsed;
}

}  // namespace

void to_json(nlohmann::json& j, const TaskInfo& t) {
    j = nlohmann::json{{"Days", t.Days},
                       {"Type", t.Type},
                       {"NowValue", t.NowValue},
                       {"TargetValue", t.TargetValue},
                       {"Dir", t.Dir},
                       {"State", static_cast<int>(t.state)},
                       {"ActiveTime", dateText(t.ActiveTime)},
                       {"withdrawKey", t.withdrawKey},
                       {"withdrawValue", t.withdrawValue}};
}

void from_json(const nlohmann::json& j, TaskInfo& t) {
    TaskInfo r;
    readField(j, "Days", r.Days);
    readField(j, "Type", r.Type);
    readField(j, "NowValue", r.NowValue);
    readField(j, "TargetValue", r.TargetValue);
    readField(j, "Dir", r.Dir);
    // Read as an int first so the range can be checked before the cast: 3 becomes GotReward, while
    // 4 or -1 throws. A new last state must also move this upper bound.
    int state = static_cast<int>(r.state);
    readField(j, "State", state);
    if (state < 0 || state > static_cast<int>(State::GotReward))
        throw std::invalid_argument("State " + std::to_string(state) + " is no seven-day state");
    r.state = static_cast<State>(state);
    readDate(j, "ActiveTime", r.ActiveTime);
    readField(j, "withdrawKey", r.withdrawKey);
    readField(j, "withdrawValue", r.withdrawValue);
    t = std::move(r);
}

void to_json(nlohmann::json& j, const Data& d) {
    // Created as an object so that a record without days is written as {} and not as null.
    nlohmann::json days = nlohmann::json::object();
    // JSON object keys are strings, so day 3 is stored under "3"; from_json turns it back into a
    // number.
    for (const auto& [day, info] : d.Dic_taskInfo) days[std::to_string(day)] = info;
    j = nlohmann::json{{"ActriveIsOpen", d.ActriveIsOpen},
                       {"StartTime", dateText(d.StartTime)},
                       {"EndTime", dateText(d.EndTime)},
                       {"RunningDays", d.RunningDays},
                       {"Dic_taskInfo", days}};
}

void from_json(const nlohmann::json& j, Data& d) {
    Data r;
    readField(j, "ActriveIsOpen", r.ActriveIsOpen);
    readDate(j, "StartTime", r.StartTime);
    readDate(j, "EndTime", r.EndTime);
    readField(j, "RunningDays", r.RunningDays);
    if (auto it = j.find("Dic_taskInfo"); it != j.end()) {
        for (const auto& [key, value] : it->items()) {
            std::size_t used = 0;
            const int day = std::stoi(key, &used);
            // stoi stops at the first non-digit, so "3x" would pass as 3; comparing the used
            // length (1) with the key's size (2) rejects it. A key with no leading number makes
            // stoi itself throw.
            if (used != key.size()) throw std::invalid_argument("day key \"" + key + "\" is no number");
            r.Dic_taskInfo[day] = value.get<TaskInfo>();
        }
    }
    d = std::move(r);
}

}  // namespace seven
