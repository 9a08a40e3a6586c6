/*
 * Converts the piggy bank's record to and from JSON through the two functions nlohmann::json finds
 * by argument type. Writing turns the date and the float tiers into text, and reading parses them
 * back and throws on text it cannot accept.
 */
#include "wallet/piggy/pig_data.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "platform/core/format.h"

namespace {

float tierOf(const std::string& text) {
    float v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // Parsing must also reach the end of the text: "0.3x" yields 0.3 but stops early, so it is
    // refused.
    if (ec != std::errc{} || ptr != end) throw std::invalid_argument("cashDic tier \"" + text + "\" is not a number");
    return v;
}

}  // namespace

void to_json(nlohmann::json& j, const PigData& d) {
    nlohmann::json tiers = nlohmann::json::object();
    for (const auto& [tier, count] : d.cashDic) tiers[wex::defaultText(tier)] = count;
    j = nlohmann::json{{"lastWDTime", d.lastWDTime.ToString()},
                       {"deposit", d.deposit},
                       {"records", d.records},
                       {"cashDic", std::move(tiers)},
                       {"IsFirstPig", d.IsFirstPig}};
}

void from_json(const nlohmann::json& j, PigData& d) {
    // Fields are read into a fresh record and moved to d last, so a throw midway leaves d
    // unchanged.
    PigData r;
    if (auto it = j.find("lastWDTime"); it != j.end()) {
        auto parsed = wex::DateTime::ParseStandard(it->get<std::string>());
        if (!parsed) throw std::invalid_argument("lastWDTime is not a yyyy-MM-dd HH:mm:ss date");
        r.lastWDTime = *parsed;
    }
    r.deposit = j.value("deposit", r.deposit);
    if (auto it = j.find("records"); it != j.end()) r.records = it->get<std::vector<RecordsData>>();
    if (auto it = j.find("cashDic"); it != j.end()) {
        // A stored table replaces the default tiers and is not merged with them.
        r.cashDic.clear();
        for (const auto& [tier, count] : it->items()) r.cashDic[tierOf(tier)] = count.get<int>();
    }
    r.IsFirstPig = j.value("IsFirstPig", r.IsFirstPig);
    d = std::move(r);
}
