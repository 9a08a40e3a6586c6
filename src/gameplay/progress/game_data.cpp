/*
 * Converts the progress record to and from JSON for the store. Writing puts down every field, with
 * dates as text; reading starts from a new record and overwrites only the fields whose keys are
 * present. The key strings are the stored format and must match in both functions: a key changed
 * in one place makes saved values fall back to new-record ones.
 */
#include "gameplay/progress/game_data.h"

#include <stdexcept>
#include <string>

namespace wex {
namespace {

std::string dateText(const DateTime& t) {
    return t.ToString();
}

// Only an absent key gives the fallback. A value that is not a string throws from get, and text
// that does not parse throws below.
DateTime dateFrom(const nlohmann::json& j, const char* key, const DateTime& fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    auto parsed = DateTime::ParseStandard(it->get<std::string>());
    // Throwing lets the store set the record aside instead of silently resetting a date.
    if (!parsed) throw std::invalid_argument(std::string(key) + " is not a date");
    // The stored text carries no time zone, so the parsed value has to be marked as local again.
    return DateTime::SpecifyKind(*parsed, DateTimeKind::Local);
}

// An absent key leaves the field as the caller set it. A key holding null counts as present, and
// get then throws for the field types used here.
template <class V>
void readField(const nlohmann::json& j, const char* key, V& field) {
    if (auto it = j.find(key); it != j.end()) field = it->get<V>();
}

}  // namespace

void to_json(nlohmann::json& j, const GameData& d) {
    j = nlohmann::json{
        {"FristJoinGame", d.FristJoinGame}, {"useWho", d.useWho},
        {"UnlockLevel", d.UnlockLevel},     {"Love", d.Love},
        {"StarshineStar", d.StarshineStar}, {"ChallengeStar", d.ChallengeStar},
        {"Diamond", d.Diamond},             {"AllDay", d.AllDay},
        {"AllStep", d.AllStep},             {"AllStar", d.AllStar},
        {"BombProp", d.BombProp},           {"HBCoin", d.HBCoin},
        {"addStepN", d.addStepN},           {"addBombN", d.addBombN},
        {"addRefreshN", d.addRefreshN},     {"bestScore", d.bestScore},
        {"levelStar", d.levelStar},         {"ExitTime", dateText(d.ExitTime)},
        {"UseLoveTime", dateText(d.UseLoveTime)}, {"GemLevel", d.GemLevel},
        {"NeedGudieMap", d.NeedGudieMap},   {"TicketLevel", d.TicketLevel},
        {"SDKSend", d.SDKSend},             {"cashNum", d.cashNum},
        {"VideoTimes", d.VideoTimes},       {"BXLevek", d.BXLevek},
    };
}

void from_json(const nlohmann::json& j, GameData& d) {
    GameData fresh;
    // Resetting d first is what gives absent fields their new-record values, even when the caller
    // passes in a used object. If a later field throws, d is left partly filled.
    d = fresh;
    readField(j, "FristJoinGame", d.FristJoinGame);
    readField(j, "useWho", d.useWho);
    readField(j, "UnlockLevel", d.UnlockLevel);
    readField(j, "Love", d.Love);
    readField(j, "StarshineStar", d.StarshineStar);
    readField(j, "ChallengeStar", d.ChallengeStar);
    readField(j, "Diamond", d.Diamond);
    readField(j, "AllDay", d.AllDay);
    readField(j, "AllStep", d.AllStep);
    readField(j, "AllStar", d.AllStar);
    // The fixed array needs at least three stored entries; a shorter list throws.
    readField(j, "BombProp", d.BombProp);
    readField(j, "HBCoin", d.HBCoin);
    readField(j, "addStepN", d.addStepN);
    readField(j, "addBombN", d.addBombN);
    readField(j, "addRefreshN", d.addRefreshN);
    readField(j, "bestScore", d.bestScore);
    readField(j, "levelStar", d.levelStar);
    d.ExitTime = dateFrom(j, "ExitTime", fresh.ExitTime);
    d.UseLoveTime = dateFrom(j, "UseLoveTime", fresh.UseLoveTime);
    readField(j, "GemLevel", d.GemLevel);
    readField(j, "NeedGudieMap", d.NeedGudieMap);
    readField(j, "TicketLevel", d.TicketLevel);
    readField(j, "SDKSend", d.SDKSend);
    readField(j, "cashNum", d.cashNum);
    readField(j, "VideoTimes", d.VideoTimes);
    readField(j, "BXLevek", d.BXLevek);
}

}  // namespace wex
