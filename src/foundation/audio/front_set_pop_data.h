#pragma once
// FrontSetPopData: the settings record, saved whole under "SetDate_Localkey". It holds the three
// switches, the version and user id the host reports, and the chat-app nickname and avatar.
// A new record has music off, so a first start is silent until the player turns music on.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// The chat-app avatar as downloaded: the picture file's bytes (PNG or JPEG), kept in the record
// as base64 text so that the avatar comes back after a restart.
struct WeiChatIcon {
    std::string bytes;
    bool operator==(const WeiChatIcon&) const = default;
};

struct FrontSetPopData {
    bool isMusic = false;
    bool isSound = true;
    bool isVibrate = true;
    std::string editionId = "0.1";
    std::string userId = "123456";
    std::optional<WeiChatIcon> icon;
    std::string weiChatName = "XXX";

    bool operator==(const FrontSetPopData&) const = default;
};

void to_json(nlohmann::json& j, const WeiChatIcon& icon);
void from_json(const nlohmann::json& j, WeiChatIcon& icon);
// Fields missing from a stored record keep their defaults, so records written before a field
// existed still load.
void to_json(nlohmann::json& j, const FrontSetPopData& d);
void from_json(const nlohmann::json& j, FrontSetPopData& d);
