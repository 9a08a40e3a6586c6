/*
 * Maps the settings record to JSON and back, with the avatar as base64 text inside it, or null
 * when there is none. Missing members are tolerated, but an avatar that does not decode throws and
 * so fails the whole record.
 */
#include "foundation/audio/front_set_pop_data.h"

#include <stdexcept>

#include "foundation/audio/base64.h"

void to_json(nlohmann::json& j, const WeiChatIcon& icon) {
    j = base64::encode(icon.bytes);
}

void from_json(const nlohmann::json& j, WeiChatIcon& icon) {
    auto bytes = base64::decode(j.get<std::string>());
    // Throwing makes the store set the unreadable record aside instead of losing it silently.
    if (!bytes) throw std::invalid_argument("icon is not base64");
    icon.bytes = std::move(*bytes);
}

void to_json(nlohmann::json& j, const FrontSetPopData& d) {
    j = nlohmann::json{{"isMusic", d.isMusic},     {"isSound", d.isSound}, {"isVibrate", d.isVibrate},
                       {"editionId", d.editionId}, {"userId", d.userId},   {"weiChatName", d.weiChatName}};
    j["icon"] = d.icon ? nlohmann::json(*d.icon) : nlohmann::json(nullptr);
}

void from_json(const nlohmann::json& j, FrontSetPopData& d) {
    // A default-built record supplies the fallbacks, so the defaults are written only in the
    // struct.
    FrontSetPopData fresh;
    d.isMusic = j.value("isMusic", fresh.isMusic);
    d.isSound = j.value("isSound", fresh.isSound);
    d.isVibrate = j.value("isVibrate", fresh.isVibrate);
    d.editionId = j.value("editionId", fresh.editionId);
    d.userId = j.value("userId", fresh.userId);
    d.weiChatName = j.value("weiChatName", fresh.weiChatName);
    // Cleared first, so a missing or null icon also removes one that d already held.
    d.icon.reset();
    if (auto it = j.find("icon"); it != j.end() && !it->is_null()) d.icon = it->get<WeiChatIcon>();
}
