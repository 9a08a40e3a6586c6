/*
 * Turns account requests into host calls made one at a time. The public methods pack a method
 * name, arguments and two callbacks, enqueue stores them, and pump moves the front one into the
 * static callbacks of WeChat_AndroidHelps before making the call. TakesAnswer judges whether an
 * answer fits the waiting request, and RequestAnswered frees the slot and starts the next one.
 * Statistics calls go straight to CallAndroidFunc and leave queue and slot alone.
 */
#include "bridge/wechat.h"

#include <utility>

#include "bridge/android_control.h"
#include "bridge/wechat_android_helps.h"
#include "bridge/wechat_contral.h"
#include "bridge/withdraw_history.h"
#include "platform/core/parse.h"
#include "foundation/core/xdebug.h"

void Wechat::CleanServerCoinData(Callback complete, Callback onfaild) {
    enqueue({"CleanHbCoin", {}, std::move(complete), std::move(onfaild)});
}
void Wechat::IsLogin(Callback complete, Callback onfaild) {
    enqueue({"IsWXLogin", {}, std::move(complete), std::move(onfaild)});
}
void Wechat::Login(Callback complete, Callback onfaild) {
    enqueue({"wxLogin", {}, std::move(complete), std::move(onfaild)});
}
void Wechat::Withdraw(const std::string& key, Callback complete, Callback onfaild) {
    enqueue({"wxTixian", {key}, std::move(complete), std::move(onfaild)});
}
void Wechat::WithdrawHistory(Callback complete, Callback onfaild) {
    enqueue({"wxTixianHistory", {}, std::move(complete), std::move(onfaild)});
}
// The key has to stay the first argument: CallAndroidFunc looks at that one alone when it decides
// whether a canned reply may be given.
void Wechat::PushCoins(const std::string& key, float speed, int maxLv, Callback complete, Callback onfaild) {
    enqueue({"hbCoin", {key, speed, std::int32_t{maxLv}}, std::move(complete), std::move(onfaild)});
}
void Wechat::GetUserData(Callback complete, Callback onfaild) {
    enqueue({"GetWexinName_Url", {}, std::move(complete), std::move(onfaild)});
}
void Wechat::GetGameInfo(Callback complete, Callback onfaild) {
    enqueue({"getGameInfo", {}, std::move(complete), std::move(onfaild)});
}
void Wechat::Share(Callback complete, Callback onfaild) {
    enqueue({"weixinShare1", {}, std::move(complete), std::move(onfaild)});
}

// The statistics calls expect no reply, so they do not wait in the queue.
void Wechat::CountLogic() { CallAndroidFunc("TiXian_Login"); }
void Wechat::CountEvent(const std::string& eventID, const std::string& key, const std::string& value) {
    CallAndroidFunc("TiXian_CountEvent", {eventID, key, value});
}
namespace {
// The line the longer CountEvent forms write: the event's label, then each key's label with its
// value, one a line. A key or event without a label shows as empty.
std::string uploadLine(Wechat& w, const std::string& eventID,
                       std::initializer_list<std::pair<const std::string*, const std::string*>> pairs) {
    // Event and keys are looked up in different tables. Event "task" with key "expand1" and value
    // "5" gives "上传数据:eventid:任务产出", then "用户等级:5" on the next line.
    std::string line = "上传数据:eventid:" + w.GetKeyName(eventID).value_or("");
    for (const auto& [key, value] : pairs) line += "\n" + w.GetInfo(*key).value_or("") + ":" + *value;
    return line;
}
}  // namespace

void Wechat::CountEvent(const std::string& eventID, const std::string& key1, const std::string& value1,
                        const std::string& key2, const std::string& value2) {
    XDebug::LogError(uploadLine(*this, eventID, {{&key1, &value1}, {&key2, &value2}}));
    CallAndroidFunc("TiXian_CountEvent", {eventID, key1, value1, key2, value2});
}
void Wechat::CountEvent(const std::string& eventID, const std::string& key1, const std::string& value1,
                        const std::string& key2, const std::string& value2, const std::string& key3,
                        const std::string& value3) {
    XDebug::LogError(uploadLine(*this, eventID, {{&key1, &value1}, {&key2, &value2}, {&key3, &value3}}));
    CallAndroidFunc("TiXian_CountEvent", {eventID, key1, value1, key2, value2, key3, value3});
}
void Wechat::CountEvent(const std::string& eventID, const std::string& key1, const std::string& value1,
                        const std::string& key2, const std::string& value2, const std::string& key3,
                        const std::string& value3, const std::string& key4, const std::string& value4) {
    XDebug::LogError(
        uploadLine(*this, eventID, {{&key1, &value1}, {&key2, &value2}, {&key3, &value3}, {&key4, &value4}}));
    CallAndroidFunc("TiXian_CountEvent", {eventID, key1, value1, key2, value2, key3, value3, key4, value4});
}

// Filled on first use, with an empty map meaning not filled yet. "expand7" and "expand8" have no
// entry, so GetInfo returns nullopt for them.
const std::map<std::string, std::string>& Wechat::GetDicInfo() {
    if (mDic.empty())
        mDic = {{"expand1", "用户等级"},     {"expand2", "产出数量"}, {"expand3", "汽车最高等级"},
                {"expand4", "等级宝箱产出"}, {"expand5", "任务id"},   {"expand6", "最高车辆等级"}};
    return mDic;
}

const std::map<std::string, std::string>& Wechat::GetDic2() {
    if (mDic2.empty())
        mDic2 = {{"packrain", "红包雨产出"},       {"packraindoub", "红包雨视频翻倍产出"},
                 {"synup", "汽车合成升级"},        {"syndoub", "汽车合成双倍奖励"},
                 {"signpack", "福利签到产出"},     {"signpackdoub", "福利签到双倍产出"},
                 {"line", "福利在线产出"},         {"linedoub", "福利在线双倍产出"},
                 {"inve", "投资产出"},             {"ballnoon", "热气球产出"},
                 {"ballnoondoub", "热气球翻倍产出"}, {"levelbox", "等级宝箱产出"},
                 {"levelboxdoub", "等级宝箱翻倍产出"}, {"seniorcar", "高级新车合成奖励"},
                 {"gppack", "金猪获得红包产出"},   {"carup", "汽车位产出红包币"},
                 {"asspack", "助理产出"},          {"luckturn", "幸运转盘产出"},
                 {"luckturndoub", "幸运转盘翻倍产出"}, {"task", "任务产出"},
                 {"taskdoub", "任务翻倍产出"},     {"other", "其他"}};
    return mDic2;
}

std::optional<std::string> Wechat::GetInfo(const std::string& key) {
    const auto& dic = GetDicInfo();
    if (auto it = dic.find(key); it != dic.end()) return it->second;
    return std::nullopt;
}

std::optional<std::string> Wechat::GetKeyName(const std::string& key) {
    const auto& dic = GetDic2();
    if (auto it = dic.find(key); it != dic.end()) return it->second;
    return std::nullopt;
}

std::optional<std::string> Wechat::GetFalseAndroidInfo(const std::string& funcName, int /*addCoins*/) {
    if (funcName == "weixinShare1") return "分享成功";
    if (funcName == "wxTixian") return "1";
    // An empty string is still a reply and gets delivered; only nullopt means that the method has
    // none.
    if (funcName == "hbCoin") return "";
    if (funcName == "IsWXLogin") return "0";
    if (funcName == "GetWexinName_Url" || funcName == "wxLogin") {
        XDebug::Log(">>>>模拟:获取用户信息");
        return WeChatContral::desktopLoginText();
    }
    if (funcName == "wxTixianHistory") return desktopTwoRowHistory();
    return std::nullopt;
}

void Wechat::CallAndroidFunc(const std::string& func, wex::HostArgs args) {
    // A true result ends the call here; the rest is the fallback, which needs a pending complete
    // callback.
    if (AndroidControl::callHost(func, args)) return;
    if (!WeChat_AndroidHelps::CompleteCallback) return;
    if (!args.empty()) {
        const auto& first = args.front();
        // A string counts as whole when parseInt accepts it, so the key "12" lets "wxTixian" be
        // answered with "1", while "abc" leaves it without a reply.
        bool whole = std::holds_alternative<std::int32_t>(first) || std::holds_alternative<std::int64_t>(first) ||
                     (std::holds_alternative<std::string>(first) && wex::parseInt(std::get<std::string>(first)));
        if (!whole) return;
    }
    auto reply = GetFalseAndroidInfo(func);
    // The statistics methods end here, having no canned reply, so they cannot complete a request
    // that happens to be pending.
    if (!reply) return;
    if (auto* receiver = WeChat_AndroidHelps::Instance.get())
        receiver->OnCompleteCallback(*reply);
}

void Wechat::CountLevel(const std::string& levelID, int type, int completeTime) {
    CallAndroidFunc("TiXian_LevelInfo", {levelID, std::int32_t{type}, std::int32_t{completeTime}});
}

// Off the host the request is discarded along with both callbacks, and neither is run. On the host
// it is sent at once if the slot is free, otherwise it waits for RequestAnswered.
void Wechat::enqueue(Request r) {
    if (!wex::hostPresent()) return;  // off the host the account answers for itself
    queue_.push_back(std::move(r));
    pump();
}

namespace {
// These must match the names queued by Withdraw and WithdrawHistory: pump and TakesAnswer
// recognise the two requests by this text alone.
constexpr const char* kWithdrawMethod = "wxTixian";
constexpr const char* kHistoryMethod = "wxTixianHistory";

// The length test comes first, so a one-character answer such as "1" is never taken for a list,
// whatever the parser makes of it.
bool isHistoryList(const std::string& text) { return text.size() >= 2 && parseWithdrawHistory(text).has_value(); }
}  // namespace

// The slot, the callbacks and the timer are all set before the host call, which comes last because
// an answer may arrive while that call is still running. It would otherwise find no request
// waiting.
void Wechat::pump() {
    if (inFlight_ || queue_.empty()) return;
    Request r = std::move(queue_.front());
    queue_.pop_front();
    inFlight_ = true;
    inFlightMethod_ = r.method;
    // The number ties a timer to its request: a timer made for request 3 does nothing once
    // generation_ is 4.
    std::uint64_t generation = ++generation_;
    WeChat_AndroidHelps::CompleteCallback = std::move(r.complete);
    WeChat_AndroidHelps::FaildCallback = std::move(r.fail);
    // Cancelled outside the condition because a withdrawal sets no timer of its own and must not
    // keep an earlier one.
    timeout_.cancel();
    if (r.method != kWithdrawMethod)
        timeout_ = wex::timers().after(RequestTimeoutSeconds, [this, generation] { timedOut(generation); });
    CallAndroidFunc(r.method, std::move(r.args));
}

// Only judges the answer; the slot and the callbacks stay as they are, so a refused answer leaves
// the request waiting.
bool Wechat::TakesAnswer(bool success, const std::string& text) const {
    const char* kind = success ? "OnCompleteCallback" : "OnFaildCallback";
    if (!inFlight_) {
        XDebug::LogWarning(std::string("微信回调无对应请求，已丢弃:") + kind);
        return false;
    }
    // A waiting history accepts any failure, and a success that is shorter than 2 characters or
    // parses as a list. Any other request accepts whatever is not a list, failures included: "1"
    // fits a waiting withdrawal, a history list does not.
    bool fits = inFlightMethod_ == kHistoryMethod ? !success || text.size() < 2 || isHistoryList(text)
                                                  : !isHistoryList(text);
    if (!fits) XDebug::LogWarning("微信回调与等待中的请求" + inFlightMethod_ + "不符，已丢弃:" + kind);
    return fits;
}

// Must be called once per accepted answer. The first call may already have sent the next request,
// and a second would free that request's slot before its answer came.
void Wechat::RequestAnswered() {
    if (!inFlight_) return;
    inFlight_ = false;
    inFlightMethod_.clear();
    timeout_.cancel();
    // Runs after inFlight_ is cleared, as pump returns at once while the slot is taken.
    pump();
}

// The caller hears of the timeout; the slot stays taken until the answer itself comes.
void Wechat::timedOut(std::uint64_t generation) {
    if (!inFlight_ || generation != generation_) return;
    XDebug::LogWarning("微信请求超时:" + inFlightMethod_);
    // Both callbacks are emptied before fail runs, so the late answer finds none to call.
    // inFlight_ stays true, so a new request made inside fail only joins the queue.
    auto fail = std::exchange(WeChat_AndroidHelps::FaildCallback, nullptr);
    WeChat_AndroidHelps::CompleteCallback = nullptr;
    if (fail) wex::guarded("chat-app timeout", [&] { fail(kTimedOut); });
}
