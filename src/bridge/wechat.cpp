#include "bridge/wechat.h"

#include <utility>

#include "bridge/android_control.h"
#include "bridge/wechat_android_helps.h"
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

void Wechat::pump() {
    if (inFlight_ || queue_.empty()) return;
    Request r = std::move(queue_.front());
    queue_.pop_front();
    inFlight_ = true;
    std::uint64_t generation = ++generation_;
    WeChat_AndroidHelps::CompleteCallback = std::move(r.complete);
    WeChat_AndroidHelps::FaildCallback = std::move(r.fail);
    timeout_ = wex::timers().after(RequestTimeoutSeconds, [this, generation] { timedOut(generation); });
    AndroidControl::callHost(r.method, std::move(r.args));
}

void Wechat::RequestAnswered() {
    if (!inFlight_) return;
    inFlight_ = false;
    timeout_.cancel();
    pump();
}

void Wechat::timedOut(std::uint64_t generation) {
    if (!inFlight_ || generation != generation_) return;
    XDebug::LogWarning("微信请求超时");
    auto fail = std::exchange(WeChat_AndroidHelps::FaildCallback, nullptr);
    WeChat_AndroidHelps::CompleteCallback = nullptr;
    inFlight_ = false;
    if (fail) wex::guarded("chat-app timeout", [&] { fail(kTimedOut); });
    pump();
}
