#pragma once
// Date-times inside the activities' saved records: kept as the record text form
// "yyyy-MM-dd HH:mm:ss" (device-local time, whole seconds). A stored text that is not a valid
// date makes the record unreadable, so the store sets it aside and the feature starts afresh
// instead of running its day test against a made-up date.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/date_time.h"

namespace activities {

inline nlohmann::json recordTime(const wex::DateTime& t) { return t.ToString(); }

inline wex::DateTime readRecordTime(const nlohmann::json& j) {
    auto parsed = wex::DateTime::ParseStandard(j.get<std::string>());
    if (!parsed) throw nlohmann::json::other_error::create(501, "stored date is not yyyy-MM-dd HH:mm:ss", &j);
    return *parsed;
}

}  // namespace activities
