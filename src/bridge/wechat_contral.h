#pragma once
// WeChatContral: the player's chat-app (WeChat) account: login state, nickname and avatar, the
// withdraw request for a tier key and the withdraw history, replayed to the record keepers
// through OnClear and OnAddWithdraw. Saved under "GAME_WEIXINDATA"; a record means logged in.
//
// Withdraw results: "1" booked, "" after a login attempt, otherwise the host's failure text
// (the wallet reads the server codes in it). A withdrawal waits for its own answer however long
// it takes (it never times out). Only one withdrawal may be in flight: a second request while
// one is pending is refused with a toast (returns false, its callback never runs), so a double
// tap cannot book one payment twice.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "bridge/withdraw_history.h"
#include "platform/core/delegate.h"
#include "platform/core/observable.h"

// The downloaded avatar image, as the bytes the server sent (its pivot is its lower left corner
// when it is drawn).
struct AvatarPicture {
    std::string bytes;
    bool operator==(const AvatarPicture&) const = default;
};
using AvatarRef = std::shared_ptr<const AvatarPicture>;

class WeChatContral {
public:
    // The account, made on first use; Depose drops it (tests). Init is the account's start-up,
    // not a creation hook, so the class keeps its own instance.
    static WeChatContral& Instance();
    static void Depose();

    struct UserData {
        std::string name;
        std::string UrlSprite;  // the avatar's bytes, base64
        std::string userId;
    };
    static constexpr const char* kRecordKey = "GAME_WEIXINDATA";
    static constexpr std::size_t kMaxAvatarBytes = 2u << 20;

    using AddWithdraw = wex::Event<std::string, std::string, float, int>;
    using ClearRecord = wex::Event<>;

    AddWithdraw OnAddWithdraw;
    ClearRecord OnClear;
    wex::ObservableValue<std::optional<std::string>> UserName;
    wex::ObservableValue<std::optional<std::string>> UserUrl;
    wex::ObservableValue<AvatarRef> UserUrl_sprite;
    wex::ObservableValue<int> User_ConverCoin{0};
    std::function<void()> mCallback_push_conver;
    wex::ObservableValue<bool> mWexinIsLogin{false};
    std::string userId;
    static inline bool mIsInit = false;
    static inline bool mIsInit2 = false;

    void Init();
    void mInit();
    void Login(std::function<void(bool)> callback);
    void MLogin(std::function<void()> callBack);
    bool Withdraw(const std::string& key, std::function<void(const std::string&)> callback);
    void GetHistory(std::function<void()> callback);
    void SaveLocalUserData(const std::string& id);
    void LoadLocalUserData();
    void IsLogin();
    void WithdrawHistory(std::function<void(const std::string&)> complete,
                         std::function<void(const std::string&)> onfaild);

    // Requests no screen makes: the coin push "hbCoin" (callback(true) on success, false on
    // failure), the user data, the game information and the share, each answered through the
    // given pair; off the host none is made and no callback runs.
    void PushCoins(const std::string& key, float speed, int maxLv, std::function<void(bool)> callback);
    void GetUserData(std::function<void(const std::string&)> complete, std::function<void(const std::string&)> onfaild);
    void GetGameInfo(std::function<void(const std::string&)> complete, std::function<void(const std::string&)> onfaild);
    void Share(std::function<void(const std::string&)> complete, std::function<void(const std::string&)> onfaild);
    // The fixed account figures text: "hongbaoSpeed" rows and the "numericCalculate" member.
    static std::string GetMes();

    bool withdrawInFlight() const { return withdrawInFlight_; }

    // The account the desktop logs in with: nickname, avatar address and a nine-digit id.
    static std::string desktopLoginText();

private:
    void loggedIn(const std::string& text);
    void replayHistory(const std::string& text, const std::function<void()>& callback);
    void downloadAvatar(const std::string& url);

    bool withdrawInFlight_ = false;
    wex::Subscription urlWatch_;
};

void to_json(nlohmann::json& j, const WeChatContral::UserData& d);
void from_json(const nlohmann::json& j, WeChatContral::UserData& d);
