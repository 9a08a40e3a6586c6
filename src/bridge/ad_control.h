#pragma once
// AdControl: the facade through which the game asks for ads, analytics events, device data and
// the agreement pages. It owns the ads switch, the awaken permission and the pacing count.
//
// With ads off (`isShowAd` false) the switched operations make no host call: a rewarded request
// completes at once (and still fills the lottery bar), a direct interstitial reports success at
// once, a paced one is skipped, and splash, banner and feed ads are not asked for.
#include <optional>
#include <string>

#include "bridge/android_control.h"
#include "foundation/core/util_singleton.h"

class AdControl : public Util::Singleton<AdControl> {
public:
    using Callback = AndroidControl::Callback;
    using Callback2 = AndroidControl::Callback2;

    bool canAwake = false;  // cleared whenever the game itself sends the player away
    bool isShowAd = true;   // the ads switch
    int JoinLevelNum = 0;   // levels won since start-up, read by the pacing rule

    // Ads.
    void ShowRwAd(const std::string& id, Callback complete, Callback close = nullptr, Callback fail = nullptr);
    void ShowIntAd(const std::string& id, Callback succ = nullptr, Callback fail = nullptr);
    void Parameter(const std::string& str, int OpenNums, Callback succ = nullptr);  // paced interstitial
    void GetServerMessage(const std::string& poisitonName, Callback succ, Callback fail);
    void GetAdIntExtraParams(const std::string& id, Callback2 succ);
    void ShowSplash();
    void ShowOpenOrInstallAppDialog();
    void ShowBanner();
    void HideBanner();
    void ShowMessageAd(const std::string& id, int x, int y, Callback succ = nullptr, Callback close = nullptr,
                       Callback fail = nullptr);
    void HideMessageAd();
    void SetMessageAdWithDP(int x, int y);
    void BugItem(const std::string&, Callback, Callback) {}
    void GetAdInfo() {}

    // Pages.
    void ShowProtocol();
    void ShowUser();

    // Analytics and conversion events.
    void SendEvent(const std::string& id);
    void SendEvent(const std::string& id, const std::string& value);
    void UMStatistics(const std::string& id, const std::optional<std::string>& num);
    void SdkSendEvent(int eventID);
    void MySendEvent(const std::string& levelID, int type, int completeTime);

    // Device, host data and misc.
    void CallShake();
    void InitRoatContrl();  // asks for the reward coefficient table
    void GetAdIntDynamicParams(Callback2 succ);
    void GetAdIntDynamicParams2(Callback2 succ);
    void GetConfigParams(Callback2 succ);
    void GetConfigUrlParams(Callback2 succ, Callback fail);
    void GetEdition(Callback2 complete, Callback close = nullptr, Callback fail = nullptr);
    void GetAndroidID(Callback2 complete, Callback close = nullptr, Callback fail = nullptr);
    void RYGameTime(std::int64_t time);
    void MyOnLogin();
    void Quit();

private:
    // Runs the result of a paced request when one was given.
    static void result(const Callback& succ) {
        if (succ) succ();
    }
};
