/*
 * Converts the capsule machine's two saved records and the delivery address to and from JSON.
 * Writing puts out every field; reading fills a fresh record first and assigns it to the target
 * only at the end. A key that is absent keeps its default, so a record without some fields still
 * loads, while a value of the wrong type or an unknown condition throws and leaves the target
 * unchanged.
 */
#include "activities/twisted/twisted_records.h"

#include "activities/record_time.h"
#include "platform/ui/utf8.h"

// Limits are applied here and not in the setters of some form, so both the form and the JSON
// reader pass through them. Code that assigns a member directly bypasses them.
ConsigneeAddress::ConsigneeAddress(std::string n, std::string p, std::string a)
    : name(wex::utf8::truncate(n, kNameLimit)),
      phoneNum(wex::utf8::truncate(p, kPhoneLimit)),
      address(wex::utf8::truncate(a, kAddressLimit)) {}

void to_json(nlohmann::json& j, const ConsigneeAddress& a) {
    j = nlohmann::json{{"name", a.name}, {"phoneNum", a.phoneNum}, {"address", a.address}};
}

void from_json(const nlohmann::json& j, ConsigneeAddress& a) {
    // Through the constructor, so a record edited by hand cannot carry an overlong field.
    a = ConsigneeAddress(j.value("name", std::string()), j.value("phoneNum", std::string()),
                         j.value("address", std::string()));
}

void to_json(nlohmann::json& j, const TwistePermanentData& d) {
    std::vector<int> conditions;
    // Conditions are stored as their numbers, so condition1 is written as 0 and condition6 as 5.
    // Reordering the enum would change the meaning of records already saved.
    for (Conditions c : d.currConditions) conditions.push_back(static_cast<int>(c));
    j = nlohmann::json{{"conditionNums", d.conditionNums},
                       {"currConditions", conditions},
                       {"debrisIPhone", d.debrisIPhone},
                       {"debrisIPad", d.debrisIPad},
                       {"redPro", d.redPro},
                       {"redReward", d.redReward},
                       {"taskId", d.taskId},
                       {"accumulativeWD", d.accumulativeWD},
                       {"lastLucky", activities::recordTime(d.lastLucky)},
                       {"address", d.address ? nlohmann::json(*d.address) : nlohmann::json()},
                       {"records", d.records}};
}

void from_json(const nlohmann::json& j, TwistePermanentData& d) {
    TwistePermanentData fresh;
    fresh.conditionNums = j.value("conditionNums", fresh.conditionNums);
    for (int c : j.value("currConditions", std::vector<int>{})) {
        // Only 0 to 5 name a condition; a stored 6 or -1 throws here, before the cast could make
        // an enum value that has no enumerator.
        if (c < 0 || c > static_cast<int>(Conditions::condition6))
            throw nlohmann::json::other_error::create(501, "unknown capsule task condition", &j);
        fresh.currConditions.push_back(static_cast<Conditions>(c));
    }
    fresh.debrisIPhone = j.value("debrisIPhone", fresh.debrisIPhone);
    fresh.debrisIPad = j.value("debrisIPad", fresh.debrisIPad);
    fresh.redPro = j.value("redPro", fresh.redPro);
    fresh.redReward = j.value("redReward", fresh.redReward);
    fresh.taskId = j.value("taskId", fresh.taskId);
    fresh.accumulativeWD = j.value("accumulativeWD", fresh.accumulativeWD);
    // An absent stamp leaves lastLucky at its default DateTime.
    if (j.contains("lastLucky")) fresh.lastLucky = activities::readRecordTime(j.at("lastLucky"));
    // A record without an address is written with null under this key, so null has to be read as
    // "none"; converting it to an address would throw.
    if (j.contains("address") && !j.at("address").is_null()) fresh.address = j.at("address").get<ConsigneeAddress>();
    fresh.records = j.value("records", fresh.records);
    d = std::move(fresh);
}

void to_json(nlohmann::json& j, const TwistedDayData& d) {
    j = nlohmann::json{{"dayLuckys", d.dayLuckys}, {"dayWithdraw", d.dayWithdraw}};
}

void from_json(const nlohmann::json& j, TwistedDayData& d) {
    TwistedDayData fresh;
    fresh.dayLuckys = j.value("dayLuckys", fresh.dayLuckys);
    fresh.dayWithdraw = j.value("dayWithdraw", fresh.dayWithdraw);
    // Assigned last, so a wrong type in either count leaves the caller's record untouched.
    d = fresh;
}
