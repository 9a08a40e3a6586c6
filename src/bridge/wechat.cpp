#include "bridge/wechat.h"

#include <utility>

#include "bridge/android_control.h"
#include "bridge/wechat_android_helps.h"
#include "bridge/withdraw_history.h"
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
void Wechat::CountLogic() { AndroidControl::callHost("TiXian_Login"); }
void Wechat::CountEvent(const std::string& eventID, const std::string& key, const std::string& value) {
    AndroidControl::callHost("TiXian_CountEvent", {eventID, key, value});
}
void Wechat::CountLevel(const std::string& levelID, int type, int completeTime) {
    AndroidControl::callHost("TiXian_LevelInfo", {levelID, std::int32_t{type}, std::int32_t{completeTime}});
}

void Wechat::enqueue(Request r) {
    if (!wex::hostPresent()) return;  // off the host the account answers for itself
    queue_.push_back(std::move(r));
    pump();
}

namespace {
constexpr const char* kWithdrawMethod = "wxTixian";
constexpr const char* kHistoryMethod = "wxTixianHistory";

bool isHistoryList(const std::string& text) { return text.size() >= 2 && parseWithdrawHistory(text).has_value(); }
}  // namespace

void Wechat::pump() {
    if (inFlight_ || queue_.empty()) return;
    Request r = std::move(queue_.front());
    queue_.pop_front();
    inFlight_ = true;
    inFlightMethod_ = r.method;
    std::uint64_t generation = ++generation_;
    WeChat_AndroidHelps::CompleteCallback = std::move(r.complete);
    WeChat_AndroidHelps::FaildCallback = std::move(r.fail);
    timeout_.cancel();
    if (r.method != kWithdrawMethod)
        timeout_ = wex::timers().after(RequestTimeoutSeconds, [this, generation] { timedOut(generation); });
    AndroidControl::callHost(r.method, std::move(r.args));
}

bool Wechat::TakesAnswer(bool success, const std::string& text) const {
    const char* kind = success ? "OnCompleteCallback" : "OnFaildCallback";
    if (!inFlight_) {
        XDebug::LogWarning(std::string("微信回调无对应请求，已丢弃:") + kind);
        return false;
    }
    bool fits = inFlightMethod_ == kHistoryMethod ? !success || text.size() < 2 || isHistoryList(text)
                                                  : !isHistoryList(text);
    if (!fits) XDebug::LogWarning("微信回调与等待中的请求" + inFlightMethod_ + "不符，已丢弃:" + kind);
    return fits;
}

void Wechat::RequestAnswered() {
    if (!inFlight_) return;
    inFlight_ = false;
    inFlightMethod_.clear();
    timeout_.cancel();
    pump();
}

// The caller hears of the timeout; the slot stays taken until the answer itself comes.
void Wechat::timedOut(std::uint64_t generation) {
    if (!inFlight_ || generation != generation_) return;
    XDebug::LogWarning("微信请求超时:" + inFlightMethod_);
    auto fail = std::exchange(WeChat_AndroidHelps::FaildCallback, nullptr);
    WeChat_AndroidHelps::CompleteCallback = nullptr;
    if (fail) wex::guarded("chat-app timeout", [&] { fail(kTimedOut); });
}
