/*
 * Maps the wallet's two records to JSON objects and back. Reading fills a fresh record field by
 * field through shared helpers and moves it into the target only at the end. A missing key
 * therefore leaves the default, while a wrong type or a bad date throws and leaves the caller's
 * record as it was. The withdrawal list and the quota go through their own types' converters.
 */
#include "wallet/core/red_data.h"

#include <algorithm>
#include <stdexcept>

namespace {

nlohmann::json dateText(const wex::DateTime& t) { return t.ToString(); }

// Missing and null differ here: a missing key keeps the field's value, but a null is present and
// makes get throw for the types read this way.
template <class V>
void readField(const nlohmann::json& j, const char* key, V& field) {
    if (auto it = j.find(key); it != j.end()) field = it->get<V>();
}

// Dates need their own reader because text can be a valid JSON string and still be no date; the
// error names the key.
void readDate(const nlohmann::json& j, const char* key, wex::DateTime& field) {
    auto it = j.find(key);
    if (it == j.end()) return;
    auto parsed = wex::DateTime::ParseStandard(it->get<std::string>());
    if (!parsed) throw std::invalid_argument(std::string(key) + " is not a yyyy-MM-dd HH:mm:ss date");
    field = *parsed;
}

}  // namespace

void to_json(nlohmann::json& j, const RedData& d) {
    // An absent currLuckyKey is written as null, so the key is in the object either way.
    j = nlohmann::json{{"voucher", d.voucher},
                       {"allVucher", d.allVucher},
                       {"voucherPro", d.voucherPro},
                       {"redIcon", d.redIcon},
                       {"totalredIcon", d.totalredIcon},
                       {"currLuckyRmb", d.currLuckyRmb},
                       {"currLuckyKey", d.currLuckyKey ? nlohmann::json(*d.currLuckyKey) : nlohmann::json()},
                       {"withdrawRmb", d.withdrawRmb},
                       {"withdrawTimes", d.withdrawTimes},
                       {"withdrawSiginTimes", d.withdrawSiginTimes},
                       {"lastSignTime", dateText(d.lastSignTime)},
                       {"lastLucky", dateText(d.lastLucky)},
                       {"records", d.records},
                       {"isFirstBag", d.isFirstBag},
                       {"dayCashDic", d.dayCashDic}};
}

void from_json(const nlohmann::json& j, RedData& d) {
    RedData r;
    readField(j, "voucher", r.voucher);
    readField(j, "allVucher", r.allVucher);
    readField(j, "voucherPro", r.voucherPro);
    readField(j, "redIcon", r.redIcon);
    readField(j, "totalredIcon", r.totalredIcon);
    readField(j, "currLuckyRmb", r.currLuckyRmb);
    // The null test matches what to_json writes for an absent key; without it get would throw and
    // a record saved without a lucky key could not be loaded.
    if (auto it = j.find("currLuckyKey"); it != j.end() && !it->is_null()) r.currLuckyKey = it->get<std::string>();
    readField(j, "withdrawRmb", r.withdrawRmb);
    readField(j, "withdrawTimes", r.withdrawTimes);
    readField(j, "withdrawSiginTimes", r.withdrawSiginTimes);
    readDate(j, "lastSignTime", r.lastSignTime);
    readDate(j, "lastLucky", r.lastLucky);
    // One malformed entry makes the whole record fail to load; entries are not skipped one by one.
    readField(j, "records", r.records);
    readField(j, "isFirstBag", r.isFirstBag);
    // A stored quota replaces the default list and is not merged with it: a list without tier 100
    // loads without that tier. The full daily quota appears only when the key is missing.
    readField(j, "dayCashDic", r.dayCashDic);
    d = std::move(r);
}

void to_json(nlohmann::json& j, const RedDayData& d) {
    j = nlohmann::json{{"todayVucher", d.todayVucher},
                       {"lastLoginTime", dateText(d.lastLoginTime)},
                       {"todayLuckys", d.todayLuckys},
                       {"todayWithdrawVideos", d.todayWithdrawVideos},
                       {"todayWithdrawRmb", d.todayWithdrawRmb},
                       {"todayWDs", d.todayWDs}};
}

void from_json(const nlohmann::json& j, RedDayData& d) {
    RedDayData r;
    readField(j, "todayVucher", r.todayVucher);
    readDate(j, "lastLoginTime", r.lastLoginTime);
    if (auto it = j.find("todayLuckys"); it != j.end()) {
        // Read as a vector first because a stored list shorter than three would throw if read
        // straight into the fixed array.
        auto counts = it->get<std::vector<int>>();
        // The smaller size bounds the copy: [2, 1] gives 2, 1, 0 and [1, 2, 3, 4] gives 1, 2, 3.
        std::copy_n(counts.begin(), std::min(counts.size(), r.todayLuckys.size()), r.todayLuckys.begin());
    }
    readField(j, "todayWithdrawVideos", r.todayWithdrawVideos);
    readField(j, "todayWithdrawRmb", r.todayWithdrawRmb);
    readField(j, "todayWDs", r.todayWDs);
    d = std::move(r);
}
