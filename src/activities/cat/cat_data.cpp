/*
 * Converts the cat record and its queue entries to and from JSON. A record may lack keys, but a
 * queue entry must have both of its own.
 */
#include "activities/cat/cat_data.h"

#include <stdexcept>
#include <string>

namespace wex {
namespace {

template <class V>
void readField(const nlohmann::json& j, const char* key, V& field) {
    // An absent key leaves the field alone; a present value of an incompatible type throws.
    if (auto it = j.find(key); it != j.end()) field = it->get<V>();
}

}  // namespace

void to_json(nlohmann::json& j, const CatTaskGet& t) {
    j = nlohmann::json{{"ID", t.ID}, {"GetM", t.GetM}};
}

void from_json(const nlohmann::json& j, CatTaskGet& t) {
    t.ID = j.at("ID").get<int>();
    t.GetM = j.at("GetM").get<int>();
}

void to_json(nlohmann::json& j, const CatData& d) {
    j = nlohmann::json{{"TaskTimes", d.TaskTimes}, {"AllCat", d.AllCat},     {"CatMoney", d.CatMoney},
                       {"CatNum", d.CatNum},       {"Day", d.Day.ToString()}, {"IsGet", d.IsGet},
                       {"now", d.now},             {"GetTimes", d.GetTimes}, {"taskGets", d.taskGets}};
}

void from_json(const nlohmann::json& j, CatData& d) {
    // Starts from a new record, so keys missing from the JSON give defaults, not leftovers from
    // the caller's object.
    d = CatData{};
    readField(j, "TaskTimes", d.TaskTimes);
    readField(j, "AllCat", d.AllCat);
    readField(j, "CatMoney", d.CatMoney);
    readField(j, "CatNum", d.CatNum);
    if (auto it = j.find("Day"); it != j.end()) {
        auto day = DateTime::ParseStandard(it->get<std::string>());
        // Throwing lets the store set the record aside instead of resetting the day silently.
        if (!day) throw std::invalid_argument("Day is not a date");
        // The stored text names no time zone, so the kind is set explicitly.
        d.Day = DateTime::SpecifyKind(*day, DateTimeKind::Local);
    }
    readField(j, "IsGet", d.IsGet);
    readField(j, "now", d.now);
    readField(j, "GetTimes", d.GetTimes);
    readField(j, "taskGets", d.taskGets);
}

}  // namespace wex
