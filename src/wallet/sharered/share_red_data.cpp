/*
 * Converts the dividend gem's record to and from JSON through the two functions nlohmann::json
 * finds by name. Missing fields are accepted on reading, but a malformed date or gem colour
 * throws.
 */
#include "wallet/sharered/share_red_data.h"

#include <stdexcept>
#include <string>

using sharered::DiamondsType;

void to_json(nlohmann::json& j, const ShareRedData& d) {
    nlohmann::json gems = nlohmann::json::object();
    // JSON object keys are strings, so each colour is stored under its number: three cyan gems
    // become "1": 3.
    for (const auto& [type, n] : d.mdiamonds) gems[std::to_string(static_cast<int>(type))] = n;
    j = nlohmann::json{{"dayCashNum", d.dayCashNum},
                       {"lastdayCashNum", d.lastdayCashNum},
                       {"collectNums", d.collectNums},
                       {"lastdatime", d.lastdatime.ToString()},
                       {"mdiamonds", gems}};
}

void from_json(const nlohmann::json& j, ShareRedData& d) {
    // Everything is read into a local record and moved out at the end, so a throw halfway leaves
    // `d` unchanged.
    ShareRedData r;
    if (auto it = j.find("dayCashNum"); it != j.end()) r.dayCashNum = it->get<float>();
    if (auto it = j.find("lastdayCashNum"); it != j.end()) r.lastdayCashNum = it->get<float>();
    if (auto it = j.find("collectNums"); it != j.end()) r.collectNums = it->get<int>();
    if (auto it = j.find("lastdatime"); it != j.end()) {
        auto parsed = wex::DateTime::ParseStandard(it->get<std::string>());
        if (!parsed) throw std::invalid_argument("lastdatime is not a yyyy-MM-dd HH:mm:ss date");
        r.lastdatime = *parsed;
    }
    if (auto it = j.find("mdiamonds"); it != j.end()) {
        for (const auto& [key, value] : it->items()) {
            std::size_t used = 0;
            const int type = std::stoi(key, &used);
            // `used` catches trailing text: "3x" parses as 3 but uses one of two characters and is
            // refused. "0" and "7" fall outside the range, and a key with no number makes stoi
            // itself throw.
            if (used != key.size() || type < 1 || type > static_cast<int>(DiamondsType::colorful))
                throw std::invalid_argument("gem colour \"" + key + "\" is unknown");
            r.mdiamonds[static_cast<DiamondsType>(type)] = value.get<int>();
        }
    }
    d = std::move(r);
}
