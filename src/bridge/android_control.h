#pragma once
// AndroidControl: the call forms into the host activity and one callback slot per reply kind.
//
// A request fills its slots first (so off the host the slot holds the new callback as well),
// then, when a host is present, calls the method by name and returns; otherwise it runs its
// fallback inside the request. Replies come back through AndroidHelper, which runs the steps
// below.
//
// Slot rules:
// - A slot holds at most one callback; a new request of its kind replaces it.
// - One-shot slots (rewarded completion, interstitial success, pacing answers, dynamic figures)
//   are taken out before their callback runs, so a callback that makes a new request of the
//   same kind keeps that request's callback, and a reply that finds the slot empty does nothing.
// - Standing slots (close, error, ready, ...) keep their callback; a copy runs, so the running
//   closure survives a callback that replaces the slot.
// - The rewarded completion routine runs only while a rewarded video is outstanding: a stray or
//   duplicate completion does not refresh the eCPM or fill the lottery bar.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "foundation/core/util_singleton.h"
#include "platform/host/host_activity.h"

class AndroidControl : public Util::Singleton<AndroidControl> {
public:
    using Callback = std::function<void()>;
    using Callback2 = std::function<void(const std::string&)>;

    bool m_IsInit = false;

    Callback AdBuySucCallback;
    Callback AdNoAdCallback;
    Callback AdCompleteCallback;
    Callback AdIntCompleteCallback;
    Callback AdSkipCallback;
    Callback AdCloseCallback;
    Callback AdErrorCallback;
    Callback AdReadyCallback;
    Callback2 AdIntExtraParamsCallback;
    Callback2 ABFlagCallback;
    Callback2 AdAndroidId;
    Callback2 DynamicInfoCallback;
    Callback2 ConifgInfoCallback;
    Callback NoConfigCallback;
    Callback2 EditionCallBack;
    std::optional<std::string> serverMessage;  // the last non-empty pacing answer
    Callback AdSetServerMessageback;
    Callback AdSetServerMessagebackError;

    // The eCPM-style fallback answer of the dynamic-figure requests off the host.
    static constexpr const char* kDesktopDynamicInfo = "10:10:10";
    static constexpr const char* kDesktopABFlag = "B";

    // --- call forms ---
    void CallUmengOnEvent(const std::string& id);
    void CallUmengOnEvent(const std::string& id, const std::string& value);
    void CallAndroidFunc(const std::string& funcName, int x, int y);                    // "setMessageAdSizeDP"
    void CallAndroidFunc(const std::string& funcName, const std::string& para, Callback complete,
                         Callback error);                                               // "showIntAd"
    void CallAndroidFunc(const std::string& funcName, const std::string& para, Callback complete, Callback close,
                         Callback error);                                               // "showRwAd"
    void CallAndroidFunc(const std::string& funcName, const std::string& para, int x, int y);  // "showMessageAd"
    void CallAndroidFunc(const std::string& funcName);                                  // "vibrate"
    void CallAndroidFunc(const std::string& funcName, const std::string& para, Callback2 ready);  // "GetAndroidId"
    void CallAndroidFunc(const std::string& funcName, const std::string& para, Callback ready);   // generic
    void ShowBanner();
    void HideBanner(const std::string& funcName);
    void HideMessageAd(const std::string& funcName);
    void CallAndroidOnEvent(const std::string& funcName, const std::string& para,
                            const std::optional<std::string>& parb);  // "UMOnEvent"
    void CallAndroidExtraParams(const std::string& funcName, const std::string& para, Callback2 succ);
    void CallAndroidConfigParams(const std::string& funcName, Callback2 succ);
    void CallAndroidDynamicParams(const std::string& funcName, Callback2 succ);
    void CallConfigUrlParams(const std::string& funcName, Callback2 succ, Callback fail);
    void CallMyOnEvent(const std::string& levelID, int type, int completeTime);
    void CallRYTime(std::int64_t time);
    void CallOnLogin();
    void CallAndroidEditionFunc(const std::string& funcName, const std::string& para, Callback2 ready);
    void CallGetMessage(const std::string& funcName, const std::string& para, Callback complete, Callback error);
    void CallAndroidABFlag(Callback2 succ);
    void PlayShock(std::int64_t val);
    void CallAndroidStartMissionFunc(const std::string& funcName, const std::string& para);
    void CallAndroidUseToolsFunc(const std::string& funcName, const std::string& para);
    void CallAndroidEndMissionFunc(const std::string& funcName, const std::string& para, bool isWin,
                                   const std::string& failPara);
    void CallAndroidNoAdFunc(const std::string& funcName, const std::string& para, Callback noad);
    void CallAndroidBuyFunc(const std::string& funcName, const std::string& para, Callback noad);

    // --- reply steps ---
    void CompleteCallback();  // the rewarded completion routine
    void IntCompleteCallback();
    void ErrorCallback();
    void SkipCallback();
    void CloseCallback();
    void ReadyCallback();
    void BuySucCallback();
    void NoAdCallback();
    void NoUrlConfigCallback();
    void IntExtraParamsCompleteCallback(const std::string& info);
    void ABFlagCompleteCallback(const std::string& info);
    void DynamicParamsCompleteCallback(const std::string& info);
    void ConfigParamsCompleteCallback(const std::string& info);
    void GerExcString(const std::string& message);  // a pacing answer
    void ComplwteAdGameAwakeCallBack();             // the awaken envelope

    // True from a rewarded request until its completion has been handled.
    bool rewardedOutstanding() const { return rewardedOutstanding_; }

    // A placement argument: none at all when the id is empty.
    static wex::HostArgs placementArgs(const std::string& para);
    // Calls the host when one is present; false (nothing sent) otherwise.
    static bool callHost(const std::string& method, wex::HostArgs args = {});

protected:
    void Init() override { m_IsInit = true; }

private:
    bool rewardedOutstanding_ = false;
};
