#pragma once
// BridgeLinks: what the bridge asks of the subsystems built on top of it (the running level, the
// wallet, the envelope pop-ups, the reward activities, the toast). The bridge cannot link to them,
// so each owner installs its part when it starts; until then a use of a missing link is a
// GameError that ends the action which needed it: nothing is faked.
//
// Installing is by assignment (BridgeLinks::Get().toast = ...); Reset() empties every link.
#include <functional>
#include "foundation/core/link_census.h"
#include <string>

class BridgeLinks {
public:
    static BridgeLinks& Get();
    static void Reset();

    // Gameplay: `GameManager.CurrentLevel`, `GameManager.isCash`, and the player record's list of
    // sent conversion milestones (`GameData.SDKSend`, saved with the progress).
    std::function<int()> currentLevel;
    std::function<bool()> isCash;
    std::function<bool(int)> sdkEventSent;
    std::function<void(int)> markSdkEventSent;

    // Wallet: `RedWithdrawData` and `SevenWithdrawDataMgr.AddTaskData`.
    std::function<int()> getRedIcon;
    std::function<float()> nowCanCash;
    std::function<void(int)> updateRedIcon;
    std::function<void(bool)> setFirstLoging;
    std::function<void(int value, int taskType)> addSevenTask;

    // The envelope pop-ups `OpenRedPopup3` (step one) and `RedTwoPopup` (step two).
    struct StepOne {
        // UIManager.ShowPopUp<OpenRedPopup3> then OnOpen(videoId, coins, open, close, no extra).
        std::function<void(const std::string& videoId, int coins, std::function<void()> onOpen,
                           std::function<void()> onClose)>
            open;
        std::function<void()> hideDefault;  // its `defult` part
    } openRedPopup3;
    struct StepTwo {
        // UIManager.ShowPopUp<RedTwoPopup> then OnOpen(progress, amount, id, close, no double, addPig).
        std::function<void(float progress, int amount, const std::string& id, std::function<void()> onClose,
                           bool addPig)>
            open;
        std::function<void()> hideEffect;  // its `effect` part
    } redTwoPopup;

    // Activities: `LotteryDataManger.AddFillPro`.
    std::function<void(float)> addLotteryFill;

    // The configuration manager: `ConfigMgr.UpdateUserValue` (fresh eCPM figures after a
    // watched video) and `ConfigMgr.LotreyFillPro` (one video's share of the wheel's cash bar).
    std::function<void()> updateUserValue;
    std::function<float()> lotreyFillPro;
    std::function<float()> currentEcpm;  // `ConfigMgr.ecpm`

    // Foundation UI: `ShowPublicTip.Show`.
    std::function<void(const std::string&)> toast;

    // Every link above, for the boot census (app/boot_census.h): list a new link here too.
    void census(wex::LinkCensus& c) const {
        WEX_LINK(c, currentLevel);
        WEX_LINK(c, isCash);
        WEX_LINK(c, sdkEventSent);
        WEX_LINK(c, markSdkEventSent);
        WEX_LINK(c, getRedIcon);
        WEX_LINK(c, nowCanCash);
        WEX_LINK(c, updateRedIcon);
        WEX_LINK(c, setFirstLoging);
        WEX_LINK(c, addSevenTask);
        WEX_LINK(c, openRedPopup3.open);
        WEX_LINK(c, openRedPopup3.hideDefault);
        WEX_LINK(c, redTwoPopup.open);
        WEX_LINK(c, redTwoPopup.hideEffect);
        WEX_LINK(c, addLotteryFill);
        WEX_LINK(c, updateUserValue);
        WEX_LINK(c, lotreyFillPro);
        WEX_LINK(c, currentEcpm);
        WEX_LINK(c, toast);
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
