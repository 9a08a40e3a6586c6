/*
 * Converts one withdrawal record to and from JSON; a missing field takes its default, and a
 * wrongly typed one throws before r changes.
 */
#include "wallet/core/records_data.h"

void to_json(nlohmann::json& j, const RecordsData& r) {
    j = nlohmann::json{{"key", r.key}, {"time", r.time}, {"rmb", r.rmb}, {"state", r.state}};
}

void from_json(const nlohmann::json& j, RecordsData& r) {
    RecordsData fresh;
    fresh.key = j.value("key", fresh.key);
    fresh.time = j.value("time", fresh.time);
    fresh.rmb = j.value("rmb", fresh.rmb);
    fresh.state = j.value("state", fresh.state);
    r = std::move(fresh);
}
