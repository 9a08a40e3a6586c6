/*
 * Packs each request into a named host call and runs the stored callbacks when replies arrive.
 * Forms with a fallback test the result of callHost and, without a host, run the callback before
 * returning, so a caller can be re-entered inside its own request. Forms without one, such as the
 * edition, device id and plain config requests, leave their callback waiting. Some slots are
 * shared between forms, so a request can replace or clear a callback that another form stored.
 */
#include "bridge/android_control.h"

#include <utility>

#include "bridge/awaken_envelope.h"
#include "bridge/bridge_links.h"
#include "foundation/core/xdebug.h"

namespace {
// Runs a standing slot through a copy: the slot keeps its callback and the running closure
// survives a callback that replaces it.
void runKept(const AndroidControl::Callback& slot) {
    // An empty slot fails the condition, which drops the reply; calling an empty std::function
    // would throw.
    if (auto copy = slot) copy();
}
void runKept(const AndroidControl::Callback2& slot, const std::string& text) {
    if (auto copy = slot) copy(text);
}
}  // namespace

wex::HostArgs AndroidControl::placementArgs(const std::string& para) {
    if (para.empty()) return {};
    return {para};
}

// True means only that a host was there to take the call, not that the method succeeded or that a
// reply will follow.
bool AndroidControl::callHost(const std::string& method, wex::HostArgs args) {
    if (!wex::hostPresent()) return false;
    wex::host().call(method, std::move(args));
    return true;
}

void AndroidControl::CallUmengOnEvent(const std::string& id) { callHost("umengOnEvent", {id}); }

void AndroidControl::CallUmengOnEvent(const std::string& id, const std::string& value) {
    callHost("umengOnEvent", {id, value});
}

void AndroidControl::CallAndroidFunc(const std::string& funcName, int x, int y) {
    callHost(funcName, {std::int32_t{x}, std::int32_t{y}});
}

void AndroidControl::CallAndroidFunc(const std::string& funcName, const std::string& para, Callback complete,
                                     Callback error) {
    AdIntCompleteCallback = std::move(complete);
    AdErrorCallback = std::move(error);
    // The fallback takes the callback stored two lines up and runs it before this call returns, so
    // an interstitial off the host counts as shown.
    if (!callHost(funcName, placementArgs(para))) IntCompleteCallback();
}

void AndroidControl::CallAndroidFunc(const std::string& funcName, const std::string& para, Callback complete,
                                     Callback close, Callback error) {
    AdCompleteCallback = std::move(complete);
    AdCloseCallback = std::move(close);
    AdErrorCallback = std::move(error);
    // This must be set before the host call: without a host, CompleteCallback runs on the next
    // line and would refuse the completion. Only CompleteCallback clears it, so a completion that
    // comes after a close or error reply still counts.
    rewardedOutstanding_ = true;
    if (!callHost(funcName, placementArgs(para))) CompleteCallback();
}

void AndroidControl::CallAndroidFunc(const std::string& funcName, const std::string& para, int x, int y) {
    wex::HostArgs args;
    // An empty id drops the coordinates as well; the host method then gets no arguments rather
    // than a shortened list.
    if (!para.empty()) args = {para, std::int32_t{x}, std::int32_t{y}};
    callHost(funcName, std::move(args));
}

void AndroidControl::CallAndroidFunc(const std::string& funcName) { callHost(funcName); }

// Only the callback's type separates this form from the next one: a callback taking text lands
// here, one taking nothing goes to AdReadyCallback.
void AndroidControl::CallAndroidFunc(const std::string& funcName, const std::string& para, Callback2 ready) {
    AdAndroidId = std::move(ready);
    // The error slot is shared with the ad requests; clearing it keeps an error reply after this
    // call from running an earlier request's handler.
    AdErrorCallback = nullptr;
    callHost(funcName, placementArgs(para));
}

void AndroidControl::CallAndroidFunc(const std::string& funcName, const std::string& para, Callback ready) {
    AdReadyCallback = std::move(ready);
    AdErrorCallback = nullptr;
    callHost(funcName, placementArgs(para));
}

void AndroidControl::ShowBanner() { callHost("showBanner"); }
void AndroidControl::HideBanner(const std::string& funcName) { callHost(funcName); }
void AndroidControl::HideMessageAd(const std::string& funcName) { callHost(funcName); }

void AndroidControl::CallAndroidOnEvent(const std::string& funcName, const std::string& para,
                                        const std::optional<std::string>& parb) {
    // A missing value and an empty one are treated alike: the host gets the event id alone.
    if (parb && !parb->empty())
        callHost(funcName, {para, *parb});
    else
        callHost(funcName, {para});
}

void AndroidControl::CallAndroidExtraParams(const std::string& funcName, const std::string& para, Callback2 succ) {
    AdIntExtraParamsCallback = std::move(succ);
    callHost(funcName, placementArgs(para));
}

void AndroidControl::CallAndroidConfigParams(const std::string& funcName, Callback2 succ) {
    ConifgInfoCallback = std::move(succ);
    callHost(funcName);
}

void AndroidControl::CallAndroidDynamicParams(const std::string& funcName, Callback2 succ) {
    DynamicInfoCallback = std::move(succ);
    // The fallback goes through the normal reply step, so the slot is emptied just as it is by a
    // host answer.
    if (!callHost(funcName)) DynamicParamsCompleteCallback(kDesktopDynamicInfo);
}

void AndroidControl::CallConfigUrlParams(const std::string& funcName, Callback2 succ, Callback fail) {
    // CallAndroidConfigParams fills this same slot, so whichever of the two requests came last
    // receives the configuration text.
    ConifgInfoCallback = std::move(succ);
    NoConfigCallback = std::move(fail);
    // Without a host the request ends in fail; succ stays in its slot and is not run.
    if (!callHost(funcName)) NoUrlConfigCallback();
}

void AndroidControl::CallMyOnEvent(const std::string& levelID, int type, int completeTime) {
    callHost("myOnEvent", {levelID, std::int32_t{type}, std::int32_t{completeTime}});
}

void AndroidControl::CallRYTime(std::int64_t time) { callHost("ryGameTime", {time}); }

void AndroidControl::CallOnLogin() { callHost("myLogin"); }

void AndroidControl::CallAndroidEditionFunc(const std::string& funcName, const std::string& para, Callback2 ready) {
    EditionCallBack = std::move(ready);
    AdErrorCallback = nullptr;
    callHost(funcName, placementArgs(para));
}

void AndroidControl::CallGetMessage(const std::string& funcName, const std::string& para, Callback complete,
                                    Callback error) {
    AdSetServerMessageback = std::move(complete);
    AdSetServerMessagebackError = std::move(error);
    // The pacing query always carries the placement, even an empty one.
    if (!callHost(funcName, {para})) GerExcString("");
}

void AndroidControl::CallAndroidABFlag(Callback2 succ) {
    ABFlagCallback = std::move(succ);
    // The fallback hands "B" to the callback and leaves it in the slot, so a later flag reply
    // would run it again.
    if (!callHost("GetABFlag")) runKept(ABFlagCallback, kDesktopABFlag);
}

void AndroidControl::PlayShock(std::int64_t val) {
    callHost("StartShock", {std::vector<std::int64_t>{0, val}, std::int32_t{-1}});
}

void AndroidControl::CallAndroidStartMissionFunc(const std::string& funcName, const std::string& para) {
    callHost(funcName, {para});
}

void AndroidControl::CallAndroidUseToolsFunc(const std::string& funcName, const std::string& para) {
    callHost(funcName, {para});
}

void AndroidControl::CallAndroidEndMissionFunc(const std::string& funcName, const std::string& para, bool isWin,
                                               const std::string& failPara) {
    callHost(funcName, {para, isWin, failPara});
}

void AndroidControl::CallAndroidNoAdFunc(const std::string& funcName, const std::string& para, Callback noad) {
    AdNoAdCallback = std::move(noad);
    if (!callHost(funcName, placementArgs(para))) runKept(AdNoAdCallback);
}

void AndroidControl::CallAndroidBuyFunc(const std::string& funcName, const std::string& para, Callback noad) {
    // The parameter is called noad, but it goes into the purchase slot that BuySucCallback runs.
    // Off the host the next line runs it at once.
    AdBuySucCallback = std::move(noad);
    if (!callHost(funcName, placementArgs(para))) runKept(AdBuySucCallback);
}

// --- replies ---

void AndroidControl::CompleteCallback() {
    // The first completion clears the flag, so a second one for the same video stops here with a
    // warning and gives nothing.
    if (!rewardedOutstanding_) {
        XDebug::LogWarning("AdCompleteCallback ignored: no rewarded video outstanding");
        return;
    }
    // The flag and slot are reset before complete runs because complete may request another
    // rewarded video. That request sets the flag and fills the slot again; resetting them
    // afterwards would wipe it out.
    rewardedOutstanding_ = false;
    Callback complete = std::exchange(AdCompleteCallback, nullptr);
    auto& links = BridgeLinks::Get();
    // The user value is updated first, so complete already runs with the new one.
    BridgeLinks::need(links.updateUserValue, "ConfigMgr.UpdateUserValue")();
    if (complete) complete();
    XDebug::Log("AdCompleteCallbackInvoke");
    // The fill does not depend on complete being set. If complete requests another video off the
    // host, the inner completion makes its fill first and this one follows, two fills in all.
    float share = BridgeLinks::need(links.lotreyFillPro, "ConfigMgr.LotreyFillPro")();
    BridgeLinks::need(links.addLotteryFill, "LotteryDataManger.AddFillPro")(share);
}

void AndroidControl::IntCompleteCallback() {
    XDebug::Log("AndroidControl call succ");
    // exchange empties the slot before succ runs, so an interstitial requested inside succ keeps
    // its own callback.
    if (Callback succ = std::exchange(AdIntCompleteCallback, nullptr)) succ();
}

void AndroidControl::ErrorCallback() {
    XDebug::Log("AndroidControl call Fail");
    runKept(AdErrorCallback);
}

void AndroidControl::SkipCallback() {
    XDebug::Log("AndroidControl call Fail");
    runKept(AdSkipCallback);
}

void AndroidControl::CloseCallback() { runKept(AdCloseCallback); }
void AndroidControl::ReadyCallback() { runKept(AdReadyCallback); }
void AndroidControl::BuySucCallback() { runKept(AdBuySucCallback); }
void AndroidControl::NoAdCallback() { runKept(AdNoAdCallback); }
void AndroidControl::NoUrlConfigCallback() { runKept(NoConfigCallback); }

void AndroidControl::IntExtraParamsCompleteCallback(const std::string& info) {
    XDebug::Log("AndroidControl call succ");
    runKept(AdIntExtraParamsCallback, info);
}

void AndroidControl::ABFlagCompleteCallback(const std::string& info) {
    XDebug::Log("AndroidControl call succ");
    runKept(ABFlagCallback, info);
}

void AndroidControl::DynamicParamsCompleteCallback(const std::string& info) {
    // One answer per request: a stray or repeated answer must not re-run the figures' handler.
    Callback2 handler = std::exchange(DynamicInfoCallback, nullptr);
    // With no handler waiting, the answer is dropped without a log line.
    if (!handler) return;
    handler(info);
    XDebug::Log("DynamicInfoAndroid");
}

void AndroidControl::ConfigParamsCompleteCallback(const std::string& info) { runKept(ConifgInfoCallback, info); }

void AndroidControl::GerExcString(const std::string& message) {
    XDebug::Log(std::string(message.empty() ? "(empty)" : "(answer)") + "??????" +
                (AdSetServerMessageback ? "pending" : "none"));
    // A non-empty text that nobody waits for passes both branches and leaves serverMessage
    // unchanged. This matters because extra-parameter replies are also sent through here.
    if (!message.empty() && AdSetServerMessageback) {
        // The text must be stored before the callback runs, since AdControl::Parameter reads
        // serverMessage from inside it.
        serverMessage = message;
        Callback answer = std::exchange(AdSetServerMessageback, nullptr);
        answer();
        XDebug::Log("回调执行完毕" + *serverMessage);
        return;
    }
    // An empty text means the host had no pacing data: the error callback runs, and serverMessage
    // keeps the last non-empty answer.
    if (message.empty()) {
        XDebug::Log("没有取到数据 执行弹广告");
        if (Callback none = std::exchange(AdSetServerMessagebackError, nullptr)) none();
        XDebug::Log("没有取到数据 执行结束");
    }
}

void AndroidControl::ComplwteAdGameAwakeCallBack() { AwakenEnvelope::Open(); }
