/*
 * Turns the game's requests into AndroidControl calls, with isShowAd choosing between the host and
 * a local outcome. Device data, config, vibration, login and play-time calls go out whatever the
 * switch says. Rewarded, interstitial and page requests clear canAwake before they reach the host.
 * The paced interstitial takes two steps: Parameter asks for a pacing answer, and the callback
 * that receives it weighs the answer against JoinLevelNum before calling ShowIntAd.
 */
#include "bridge/ad_control.h"

#include <utility>

#include "bridge/ad_pacing.h"
#include "bridge/bridge_links.h"
#include "bridge/um_check.h"
#include "foundation/core/xdebug.h"

namespace {
AndroidControl& control() { return AndroidControl::Instance(); }
}  // namespace

void AdControl::ShowRwAd(const std::string& id, Callback complete, Callback close, Callback fail) {
    XDebug::Log("广告:视频:" + id);
    if (isShowAd) {
        canAwake = false;
        // Passing three callbacks selects the rewarded form of CallAndroidFunc; its lottery fill
        // happens later, in AndroidControl::CompleteCallback.
        control().CallAndroidFunc("showRwAd", id, std::move(complete), std::move(close), std::move(fail));
        return;
    }
    // With ads off, an empty complete ends the request here, so the lottery bar is not filled
    // either.
    if (!complete) return;
    complete();
    auto& links = BridgeLinks::Get();
    // The share is read after complete returns, the same order as in
    // AndroidControl::CompleteCallback.
    float share = BridgeLinks::need(links.lotreyFillPro, "ConfigMgr.LotreyFillPro")();
    BridgeLinks::need(links.addLotteryFill, "LotteryDataManger.AddFillPro")(share);
}

void AdControl::ShowIntAd(const std::string& id, Callback succ, Callback fail) {
    XDebug::Log("播放插屏：" + id);
    if (isShowAd) {
        canAwake = false;
        control().CallAndroidFunc("showIntAd", id, std::move(succ), std::move(fail));
        return;
    }
    if (succ) succ();
}

// With ads off succ is not run at all, unlike in ShowIntAd. With ads on and the answer "3#2", a
// JoinLevelNum of 5 shows the ad (5 - 3 = 2, divisible by 2), while 6 leaves 1 and runs succ
// straight away.
void AdControl::Parameter(const std::string& str, int /*OpenNums*/, Callback succ) {
    if (!isShowAd) return;
    // The id and callback are captured by value because the answer can arrive after Parameter has
    // returned.
    auto answered = [this, str, succ] {
        const auto& answer = control().serverMessage;
        // GerExcString stores the answer in serverMessage before it runs this closure, so the
        // value read here belongs to the current reply.
        switch (decidePacing(answer ? *answer : std::string(), JoinLevelNum)) {
            case PacingVerdict::ShowAd: ShowIntAd(str, succ, nullptr); break;
            case PacingVerdict::NoAd: result(succ); break;
            case PacingVerdict::Malformed:
                XDebug::LogError("胜利插屏异常");
                result(succ);
                break;
        }
    };
    // An empty answer shows the ad without pacing. Off the host the same path runs inside the
    // request: CallGetMessage reports an empty answer, ShowIntAd finds no host, and succ runs
    // before Parameter returns.
    auto unanswered = [this, str, succ] { ShowIntAd(str, succ, nullptr); };
    GetServerMessage(str, answered, unanswered);
}

// This sends the same host method as GetAdIntExtraParams but fills the pacing slots instead of the
// extra-parameter slot.
void AdControl::GetServerMessage(const std::string& poisitonName, Callback succ, Callback fail) {
    if (!isShowAd) return;
    control().CallGetMessage("GetExtraParams", poisitonName, std::move(succ), std::move(fail));
}

void AdControl::GetAdIntExtraParams(const std::string& id, Callback2 succ) {
    control().CallAndroidExtraParams("GetExtraParams", id, std::move(succ));
}

void AdControl::ShowSplash() {
    if (isShowAd) AndroidControl::callHost("showSplash");
}

void AdControl::ShowOpenOrInstallAppDialog() {
    if (isShowAd) AndroidControl::callHost("showOpenOrInstallAppDialog");
}

void AdControl::ShowBanner() {
    if (isShowAd) control().ShowBanner();
}

void AdControl::HideBanner() {
    if (isShowAd) control().HideBanner("hideBanner");
}

void AdControl::ShowMessageAd(const std::string& id, int x, int y, Callback succ, Callback, Callback) {
    if (!isShowAd) {
        if (succ) succ();
        return;
    }
    // The feed form stores no callbacks, so succ runs only in the ads-off branch above.
    control().CallAndroidFunc("showMessageAd", id, x, y);
}

void AdControl::HideMessageAd() {
    if (isShowAd) control().HideMessageAd("hideMessageAd");
}

void AdControl::SetMessageAdWithDP(int x, int y) {
    if (isShowAd) control().CallAndroidFunc("setMessageAdSizeDP", x, y);
}

void AdControl::ShowProtocol() {
    if (!isShowAd) return;
    canAwake = false;
    AndroidControl::callHost("showProtocol");
}

void AdControl::ShowUser() {
    if (!isShowAd) return;
    canAwake = false;
    AndroidControl::callHost("showUser");
}

void AdControl::SendEvent(const std::string& id) {
    if (isShowAd) control().CallUmengOnEvent(id);
    // The event is handed to UMCheck with ads off as well; only the host call depends on the
    // switch.
    UMCheck::SaveUmeng(id);
}

void AdControl::SendEvent(const std::string& id, const std::string& value) {
    if (isShowAd) control().CallUmengOnEvent(id, value);
    UMCheck::SaveUmeng(id, value);
}

void AdControl::UMStatistics(const std::string& id, const std::optional<std::string>& num) {
    if (isShowAd) control().CallAndroidOnEvent("UMOnEvent", id, num);
}

void AdControl::SdkSendEvent(int eventID) {
    // The host is checked before the sent mark is touched, so an event is not marked as sent when
    // there is nobody to receive it.
    if (!isShowAd || !wex::hostPresent()) return;
    auto& links = BridgeLinks::Get();
    if (BridgeLinks::need(links.sdkEventSent, "GameData.SDKSend")(eventID)) return;
    // The mark is set before the host call; a later request whose id the link reports as sent
    // stops at the check above.
    BridgeLinks::need(links.markSdkEventSent, "GameData.SDKSend")(eventID);
    AndroidControl::callHost("SubmitEvent1To5", {std::int32_t{eventID}});
}

void AdControl::MySendEvent(const std::string& levelID, int type, int completeTime) {
    if (isShowAd) control().CallMyOnEvent(levelID, type, completeTime);
}

void AdControl::CallShake() { control().CallAndroidFunc("vibrate"); }

void AdControl::InitRoatContrl() { AndroidControl::callHost("GetDynStr"); }

void AdControl::GetAdIntDynamicParams(Callback2 succ) {
    control().CallAndroidDynamicParams("GetDynamicInfo", std::move(succ));
}

// Both dynamic-figure requests use one callback slot, so a second request made before the first is
// answered replaces its callback.
void AdControl::GetAdIntDynamicParams2(Callback2 succ) {
    control().CallAndroidDynamicParams("GetDynamicInfo2", std::move(succ));
}

void AdControl::GetConfigParams(Callback2 succ) {
    control().CallAndroidConfigParams("GetDynamicConfig", std::move(succ));
}

void AdControl::GetConfigUrlParams(Callback2 succ, Callback fail) {
    control().CallConfigUrlParams("GetDynamicUrl", std::move(succ), std::move(fail));
}

// The close and fail callbacks are ignored, and without a host complete is not called.
void AdControl::GetEdition(Callback2 complete, Callback, Callback) {
    control().CallAndroidEditionFunc("GetEdition", "", std::move(complete));
}

void AdControl::GetAndroidID(Callback2 complete, Callback, Callback) {
    control().CallAndroidFunc("GetAndroidId", "", std::move(complete));
}

void AdControl::RYGameTime(std::int64_t time) { control().CallRYTime(time); }

void AdControl::MyOnLogin() { control().CallOnLogin(); }

void AdControl::Quit() {
    if (isShowAd) AndroidControl::callHost("quit");
}
