#pragma once
// ConfigMgrLinks: what the configuration manager asks of the layers built on top of it. The
// foundation may not link to the bridge, the wallet or the activities, so each owner installs
// its part when it starts (InstallBridge for the host side, InstallActivityLinks for the lottery
// and the daily record, the wallet when it exists). A use of a missing link is a GameError that
// ends the action which needed it; nothing is faked.
//
// The one exception is the eCPM overlay switch: it belongs to the test panel, and without that
// panel the switch is simply off (as it is at every start), so an absent switch reads false.
#include <functional>
#include "foundation/core/link_census.h"
#include <string>

class ConfigMgrLinks {
public:
    using Reply = std::function<void(const std::string&)>;

    static ConfigMgrLinks& Get();
    static void Reset();

    // Bridge: the host requests "GetDynamicInfo" and "GetDynamicInfo2" (the handler receives the
    // reply), the red-envelope coefficient `AndroidHelper.ToRate(RewDynType.Red)`, and the
    // counted analytics event `UmengDisMgr.CountOnNumber(key, label)`.
    std::function<void(Reply)> getDynamicInfo;
    std::function<void(Reply)> getDynamicInfo2;
    std::function<float()> redRate;
    std::function<void(const std::string& key, const std::string& label)> countOnNumber;

    // Wallet `RedWithdrawData`: `redData.isFirstBag`, `redData.totalredIcon` (lifetime red
    // coins) and `redDayData.todayWithdrawRmb` (yuan withdrawn today).
    std::function<bool()> isFirstBag;
    std::function<int()> totalRedIcon;
    std::function<float()> todayWithdrawRmb;

    // Lottery `LotteryDataManger.Instance.mdata`: `cashNum`, `loteryEcpm`, `fillPro`, and
    // `SetLoteryEcpm`.
    std::function<float()> lotteryCashNum;
    std::function<float()> lotteryEcpm;
    std::function<float()> lotteryFillPro;
    std::function<void(float)> setLoteryEcpm;

    // Daily record `ShowDailyInfoDataControl`: `SetDailyVedio`, `SetDailyFirstEcpm`.
    std::function<void(int)> setDailyVedio;
    std::function<void(float)> setDailyFirstEcpm;

    // eCPM overlay `EcpmPanel`: the switch `ShowPanel` and the show-and-fill
    // `RefrishUi(vedioXi, mhbXi, mecpm, mawardXi, ecpmAwardc, mhbCoin, mlotFill, hbccc)`.
    std::function<bool()> ecpmPanelShown;
    std::function<void(float, float, float, float, float, float, float, float)> refrishEcpmPanel;

    // Every link above, for the boot census (app/boot_census.h): list a new link here too.
    void census(wex::LinkCensus& c) const {
        WEX_LINK(c, getDynamicInfo);
        WEX_LINK(c, getDynamicInfo2);
        WEX_LINK(c, redRate);
        WEX_LINK(c, countOnNumber);
        WEX_LINK(c, isFirstBag);
        WEX_LINK(c, totalRedIcon);
        WEX_LINK(c, todayWithdrawRmb);
        WEX_LINK(c, lotteryCashNum);
        WEX_LINK(c, lotteryEcpm);
        WEX_LINK(c, lotteryFillPro);
        WEX_LINK(c, setLoteryEcpm);
        WEX_LINK(c, setDailyVedio);
        WEX_LINK(c, setDailyFirstEcpm);
        WEX_LINK(c, ecpmPanelShown);
        WEX_LINK(c, refrishEcpmPanel);
    }

    // The link, or a GameError naming it when its owner has not installed it.
    template <class F>
    static const F& need(const F& link, const char* name) {
        if (!link) missing(name);
        return link;
    }

private:
    [[noreturn]] static void missing(const char* name);
};
