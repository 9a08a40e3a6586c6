/*
 * Keeps one account's login state, profile and withdrawals in step with the answers that come
 * through Wechat. Init has the server coins cleared first, and only a success answer leads on to
 * mInit, which watches the avatar address, loads the saved record and asks about the login. A
 * login text goes through loggedIn, which fills the observables, saves the record and fetches the
 * history; a new avatar address leads to a download and another save. The request callbacks reach
 * the account through Instance(), so none holds a pointer to an object that Depose has dropped.
 */
#include "bridge/wechat_contral.h"

#include <utility>

#include "bridge/ad_control.h"
#include "foundation/audio/base64.h"
#include "bridge/bridge_links.h"
#include "bridge/login_text.h"
#include "bridge/wechat.h"
#include "foundation/core/xdebug.h"
#include "platform/core/parse.h"
#include "platform/net/http_client.h"
#include "platform/storage/record_store.h"

namespace {
constexpr int kWithdrawTaskType = 5;  // the seven-day task kind of a successful withdrawal

void addWithdrawTask() { BridgeLinks::need(BridgeLinks::Get().addSevenTask, "SevenWithdrawDataMgr.AddTaskData")(1, kWithdrawTaskType); }
void toast(const std::string& text) { BridgeLinks::need(BridgeLinks::Get().toast, "ShowPublicTip.Show")(text); }
}  // namespace

void to_json(nlohmann::json& j, const WeChatContral::UserData& d) {
    j = nlohmann::json{{"name", d.name}, {"UrlSprite", d.UrlSprite}, {"userId", d.userId}};
}
void from_json(const nlohmann::json& j, WeChatContral::UserData& d) {
    // A missing member reads as an empty string, but value() throws when the member is present
    // with another JSON type.
    d.name = j.value("name", std::string());
    d.UrlSprite = j.value("UrlSprite", std::string());
    d.userId = j.value("userId", std::string());
}

namespace {
// The slot is a function-local static, built on the first call, and holds a pointer so that Depose
// can destroy the account and the next Instance() makes a fresh one.
std::unique_ptr<WeChatContral>& instanceSlot() {
    static std::unique_ptr<WeChatContral> instance;
    return instance;
}
}  // namespace

WeChatContral& WeChatContral::Instance() {
    auto& slot = instanceSlot();
    if (!slot) slot = std::make_unique<WeChatContral>();
    return *slot;
}

void WeChatContral::Depose() { instanceSlot().reset(); }

std::string WeChatContral::desktopLoginText() {
    // No avatar address: the desktop never fetches anything from outside.
    return "测试账号##100000001";
}

void WeChatContral::Init() {
    // Set as soon as the request is sent, while mIsInit2 waits for its success; after a failed
    // clearing the first is true and the second still false. Both are static, so Depose does not
    // reset them.
    mIsInit = true;
    XDebug::Log("清空红包币");
    Wechat::Instance().CleanServerCoinData(
        [](const std::string&) {
            XDebug::Log("清空红包币完成");
            WeChatContral::Instance().mInit();
        },
        [](const std::string&) { XDebug::LogError("服务器数据初始化失败:"); });
}

void WeChatContral::mInit() {
    mIsInit2 = true;
    XDebug::Log("WeChatContral初始化");
    urlWatch_ = UserUrl.subscribe([](const std::optional<std::string>& url) {
        XDebug::Log("头像地址发生改动");
        if (url) WeChatContral::Instance().downloadAvatar(*url);
    });
    // Loading does not touch UserUrl, so a restored record brings its picture from the saved bytes
    // and starts no download.
    LoadLocalUserData();
    IsLogin();
}

void WeChatContral::downloadAvatar(const std::string& url) {
    wex::HttpOptions options;
    // The limit is 2 shifted left by 20 bits, which is 2,097,152 bytes.
    options.maxBodyBytes = kMaxAvatarBytes;
    wex::World::current().service<wex::HttpClient>().get(
        url,
        [](const wex::HttpResult& r) {
            if (!r.ok() || r.status != 200 || r.body.empty()) {
                XDebug::LogWarning("加载头像失败");
                return;
            }
            XDebug::Log("加载头像成功");
            auto& account = WeChatContral::Instance();
            account.UserUrl_sprite.set(std::make_shared<const AvatarPicture>(AvatarPicture{r.body}));
            // The record is written whole, so the new picture is stored together with the current
            // nickname and the id already held in userId.
            account.SaveLocalUserData(account.userId);
        },
        options);
}

void WeChatContral::SaveLocalUserData(const std::string& id) {
    UserData d;
    d.name = UserName.value().value_or("");
    // Without a picture UrlSprite stays empty; on loading it decodes to no bytes, which
    // LoadLocalUserData skips.
    if (const auto& pic = UserUrl_sprite.value()) d.UrlSprite = base64::encode(pic->bytes);
    d.userId = id;
    wex::RecordStore::current().Save(kRecordKey, d);
}

void WeChatContral::LoadLocalUserData() {
    auto stored = wex::RecordStore::current().TryLoad<UserData>(kRecordKey);
    // With no record, the profile and the login flag stay as they were.
    if (!stored) return;
    UserName.set(stored->name);
    // Text that does not decode costs only the picture: the nickname, the id and the login flag
    // are still restored.
    if (auto bytes = base64::decode(stored->UrlSprite); bytes && !bytes->empty())
        UserUrl_sprite.set(std::make_shared<const AvatarPicture>(AvatarPicture{std::move(*bytes)}));
    userId = stored->userId;
    mWexinIsLogin.set(true);
}

void WeChatContral::IsLogin() {
    Wechat::Instance().IsLogin(
        [](const std::string& text) {
            if (text == "1")
                WeChatContral::Instance().mWexinIsLogin.set(true);
            else
                XDebug::Log("登陆过期...");
        },
        [](const std::string&) {});
}

void WeChatContral::Login(std::function<void(bool)> callback) {
    AdControl::Instance().canAwake = false;
    if (!wex::hostPresent()) {
        // The caller hears true before loggedIn runs, here and in the host's answer below, so
        // inside the callback the login flag and the profile still have their earlier values.
        if (callback) callback(true);
        loggedIn(desktopLoginText());
        return;
    }
    Wechat::Instance().Login(
        [callback](const std::string& text) {
            if (callback) callback(true);
            WeChatContral::Instance().loggedIn(text);
        },
        [callback](const std::string&) {
            XDebug::Log("登陆失败...");
            if (callback) callback(false);
        });
}

void WeChatContral::loggedIn(const std::string& text) {
    mWexinIsLogin.set(true);
    LoginText parts = splitLoginText(text);
    UserName.set(parts.name);
    // An absent or empty address leaves UserUrl alone, so no download is started for it.
    if (parts.url && !parts.url->empty()) UserUrl.set(*parts.url);
    if (parts.id) {
        if (auto number = wex::parseInt(*parts.id)) User_ConverCoin.set(*number);
    }
    XDebug::Log(std::string("id:") + (parts.id ? "present" : "none"));
    if (parts.id) {
        // The id is passed along because userId still holds the earlier one at this point. The
        // save must follow UserName.set above, since it reads the nickname from there; a login
        // text without an id saves nothing.
        SaveLocalUserData(*parts.id);
        userId = *parts.id;
    }
    GetHistory(nullptr);
}

void WeChatContral::MLogin(std::function<void()> callBack) {
    // A player who is already logged in gets no callback: callBack runs only after a login that
    // this call started and that succeeded.
    if (mWexinIsLogin.value()) return;
    Login([callBack](bool ok) {
        if (ok) {
            XDebug::Log("登录成功");
            toast("登录成功");
            if (callBack) callBack();
        } else {
            XDebug::Log("登录失败");
            toast("登录失败");
        }
    });
}

// A true result means that the request was taken up, not that it was paid; the outcome comes
// through the callback. Off the host the task is booked and "1" is answered at once, before the
// login and in-flight checks.
bool WeChatContral::Withdraw(const std::string& key, std::function<void(const std::string&)> callback) {
    AdControl::Instance().canAwake = false;
    if (!wex::hostPresent()) {
        addWithdrawTask();
        if (callback) callback("1");
        return true;
    }
    if (!mWexinIsLogin.value()) {
        Login([callback](bool ok) {
            // The empty text goes out whether the login worked or not, and no withdrawal follows
            // in either case, so the player has to ask again.
            if (callback) callback("");
            if (ok) {
                XDebug::Log("登录成功");
                toast("登陆成功");
            } else {
                toast("登陆失败");
                XDebug::Log("登录失败");
            }
        });
        return true;
    }
    if (withdrawInFlight_) {
        // The earlier withdrawal has not had its own answer yet; this one would be matched
        // against it.
        XDebug::LogWarning("上一笔提现尚未返回结果，本次提现请求被拒绝");
        toast("上一笔提现处理中，请稍后再试");
        return false;
    }
    // Raised before the request is sent, so an answer arriving during the call itself would still
    // lower it last and not leave it stuck.
    withdrawInFlight_ = true;
    Wechat::Instance().Withdraw(
        key,
        [callback](const std::string&) {
            // Lowered before the callback, here and on failure, so that a callback may start the
            // next withdrawal without being refused.
            WeChatContral::Instance().withdrawInFlight_ = false;
            addWithdrawTask();
            if (callback) callback("1");
            XDebug::Log("提现成功:");
        },
        [callback](const std::string& text) {
            WeChatContral::Instance().withdrawInFlight_ = false;
            XDebug::Log("提现失败:");
            if (callback) callback(text);
        });
    return true;
}

// The callback runs only after a completed replay; a failed request or an unreadable text ends
// without it.
void WeChatContral::GetHistory(std::function<void()> callback) {
    if (!wex::hostPresent()) {
        replayHistory(desktopWithdrawHistory(), callback);
        return;
    }
    WithdrawHistory([callback](const std::string& text) { WeChatContral::Instance().replayHistory(text, callback); },
                    [](const std::string&) { XDebug::LogWarning("获取提现记录失败："); });
}

void WeChatContral::WithdrawHistory(std::function<void(const std::string&)> complete,
                                    std::function<void(const std::string&)> onfaild) {
    Wechat::Instance().WithdrawHistory(std::move(complete), std::move(onfaild));
}

void WeChatContral::replayHistory(const std::string& text, const std::function<void()>& callback) {
    // Even the shortest JSON object, {}, takes two characters, so shorter text holds no history
    // and is passed over without a warning.
    if (text.size() < 2) return;
    auto rows = parseWithdrawHistory(text);
    if (!rows) {
        XDebug::LogWarning("提现记录无法读取");
        return;
    }
    auto& setFirst = BridgeLinks::need(BridgeLinks::Get().setFirstLoging, "RedWithdrawData.isFirstLoging");
    // Listeners are emptied only when rows will replace their records. An empty "data" array keeps
    // what they have and still runs the callback.
    if (!rows->empty()) OnClear();
    for (const auto& row : *rows) {
        if (!OnAddWithdraw.empty()) OnAddWithdraw(row.key, row.time, row.rmb, row.state);
        setFirst(false);
    }
    if (callback) callback();
}

// The caller learns only success or failure; the host's failure text is not passed on.
void WeChatContral::PushCoins(const std::string& key, float speed, int maxLv, std::function<void(bool)> callback) {
    Wechat::Instance().PushCoins(
        key, speed, maxLv,
        [callback](const std::string& text) {
            XDebug::Log("微信_提交兑换币回调:" + text);
            if (callback) callback(true);
        },
        [callback](const std::string&) {
            if (callback) callback(false);
        });
}

void WeChatContral::GetUserData(std::function<void(const std::string&)> complete,
                                std::function<void(const std::string&)> onfaild) {
    Wechat::Instance().GetUserData(std::move(complete), std::move(onfaild));
}

void WeChatContral::GetGameInfo(std::function<void(const std::string&)> complete,
                                std::function<void(const std::string&)> onfaild) {
    Wechat::Instance().GetGameInfo(std::move(complete), std::move(onfaild));
}

void WeChatContral::Share(std::function<void(const std::string&)> complete,
                          std::function<void(const std::string&)> onfaild) {
    Wechat::Instance().Share(std::move(complete), std::move(onfaild));
}

std::string WeChatContral::GetMes() {
    // ordered_json keeps members in the order of insertion, whereas the plain json type sorts them
    // by key and would put "gateLevel" before "loginDay".
    nlohmann::ordered_json speed = nlohmann::ordered_json::array();
    speed.push_back({{"waKey", "day7"}, {"hongbaoSpeed", 1.265}, {"createdAt", ""}});
    nlohmann::ordered_json mes;
    mes["hongbaoSpeed"] = speed;
    mes["numericCalculate"] = {{"loginDay", 2},  {"loginType", 1}, {"userLevel", 1}, {"videoNum", 0},
                               {"gateLevel", 1}, {"createdAt", ""}, {"updatedAt", ""}};
    return mes.dump();
}
