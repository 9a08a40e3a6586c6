#include "wallet/largecash/cash_bubble_reward.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "bridge/ad_control.h"
#include "bridge/game_ad_control.h"
#include "bridge/umeng_dis_mgr.h"
#include "foundation/core/xdebug.h"
#include "foundation/ui/show_public_tip.h"
#include "foundation/ui/ui_manager.h"
#include "foundation/ui/ui_root.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/progress/data_manager.h"
#include "platform/core/error.h"
#include "screens/hud/game_panel.h"
#include "wallet/largecash/large_cash_data_control.h"
#include "wallet/largecash/large_cash_panel.h"
#include "wallet/largecash/large_cash_two_panel.h"

namespace cash_bubble {

namespace {

using wex::GameManager;

bool abIsA() {
    return GameManager::Instance().abFlag == "A";
}

bool onUnlockedLevel() {
    return GameManager::Instance().CurrentLevel == wex::DataManager::Instance().data.UnlockLevel;
}

std::string unlockLabel() {
    return std::to_string(wex::DataManager::Instance().data.UnlockLevel);
}

// The level was won and its hand-over has not started: PassGame found CanReward false.
bool winWaiting() {
    const GameManager& gm = GameManager::Instance();
    return gm.OverGame && !gm.CanPop && !gm.isRewardTime;
}

void toast() {
    ShowPublicTip::Instance().Show(kToast);
}

// One bubble's flow: whether a win waits for it, and whether it has ended.
struct Flow {
    bool winHeld = false;
    bool ended = false;

    // CanReward comes back; a win that came while it was false is remembered for the end.
    void giveBack() {
        GameManager& gm = GameManager::Instance();
        if (!gm.CanReward && winWaiting()) winHeld = true;
        gm.CanReward = true;
    }
    void end() {
        giveBack();
        if (std::exchange(ended, true) || !winHeld) return;
        winHeld = false;
        if (!winWaiting()) return;  // a newer level, or the hand-over already started
        UIRoot::Instance().ShowMask();
        if (GamePanel* hud = UIManager::Instance().GetBase<GamePanel>())
            hud->RewardTime();
        else
            XDebug::LogError("大额现金: 没有关卡界面, 无法开始奖励时间");
    }
};

// Runs a step of the flow; an error in it ends the flow, so a held win still goes on.
template <class F>
void guarded(const std::shared_ptr<Flow>& flow, const char* what, F&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        XDebug::LogError(std::string("大额现金 ") + what + ": " + e.what());
        flow->end();
    }
}

void showProgress(const std::shared_ptr<Flow>& flow, float add) {
    LargeCashDataControl& meter = LargeCashDataControl::Instance();
    auto done = [flow] { guarded(flow, "结束", [flow] { flow->end(); }); };
    LargeCashTwoPanelBase* pop = nullptr;
    LargeCashTwoPanelBase::Action closeB = done;
    if (abIsA()) {
        GameADControl::Instance().Banner(true);
        GameADControl::Instance().ShowMsg(false, GameADControl::MSGKEY);
        pop = &UIManager::Instance().ShowPopUp<LargeCashTwoPanel>("");
    } else {
        GameADControl::Instance().ShowMsg(true, kFeedAd);
        pop = &UIManager::Instance().ShowPopUp<LargeCashTwoPanelB>("");
        closeB = [done] {
            GameADControl::Instance().ShowMsg(false, kFeedAd);
            done();
        };
    }
    pop->RefrishUi(add, meter.mData.totalNum, meter.LastMoney());
    pop->OnOpen(LargeHbType::Nomal, done, toast, closeB);
}

}  // namespace

void RewardCash() {
    auto flow = std::make_shared<Flow>();
    guarded(flow, "打开", [flow] {
        LargeCashDataControl& meter = LargeCashDataControl::Instance();
        const auto row = meter.largeCashConfig();
        if (!row)
            throw wex::GameError("LargeCashConfig has no row for step " + std::to_string(meter.mData.cashTimes));
        LargeCashPanel& pop = UIManager::Instance().ShowPopUp<LargeCashPanel>("");
        GameADControl::Instance().ShowMsg(true, abIsA() ? kFeedAdA : kFeedAd);
        if (onUnlockedLevel()) UmengDisMgr::Instance().CountOnPeoples(std::string("bubble_xj_show"), unlockLabel());
        int& videos = wex::DataManager::Instance().data.VideoTimes;
        videos += 1;
        if (videos == kVideoTimesEvent) AdControl::Instance().SdkSendEvent(kVideoTimesEvent);

        const float add = row->AD();
        auto open = [flow, add] {
            guarded(flow, "领取", [flow, add] {
                flow->giveBack();
                if (onUnlockedLevel())
                    UmengDisMgr::Instance().CountOnPeoples(std::string("bubble_xj_get"), unlockLabel());
                LargeCashDataControl& m = LargeCashDataControl::Instance();
                m.AddtoTotal(add);
                showProgress(flow, add);
            });
        };
        auto close = [flow] {
            guarded(flow, "关闭", [flow] {
                GameADControl::Instance().ShowMsg(false, GameADControl::MSGKEY);
                flow->end();
            });
        };
        pop.OnOpen(kVideo, static_cast<float>(row->FM()), open, close);
    });
}

void OpenFromHud() {
    LargeCashDataControl& meter = LargeCashDataControl::Instance();
    const auto row = meter.largeCashConfig();
    if (!row) return;
    auto& pop = UIManager::Instance().ShowPopUp<LargeCashTwoPanelB>("");
    pop.RefrishUi(row->AD(), meter.mData.totalNum, meter.LastMoney());
    pop.OnOpen(LargeHbType::Weichat, [] {}, toast, [] {});
}

void OpenFromMain() {
    LargeCashDataControl& meter = LargeCashDataControl::Instance();
    const auto row = meter.largeCashConfig();
    if (!row) return;
    auto& pop = UIManager::Instance().ShowPopUp<LargeCashTwoPanel>("");
    pop.RefrishUi(row->AD(), meter.mData.totalNum, meter.LastMoney());
    pop.OnOpen(LargeHbType::Weichat, [] {}, toast, [] {});
}

void BigRedTest() {
    LargeCashDataControl& meter = LargeCashDataControl::Instance();
    const auto row = meter.largeCashConfig();
    if (!row) return;
    const float add = row->AD();
    auto& pop = UIManager::Instance().ShowPopUp<LargeCashPanel>("");
    pop.OnOpen("", static_cast<float>(row->FM()), [add] {
        LargeCashDataControl& m = LargeCashDataControl::Instance();
        m.AddtoTotal(add);
        auto& two = UIManager::Instance().ShowPopUp<LargeCashTwoPanel>("");
        two.RefrishUi(add, m.mData.totalNum, m.LastMoney());
        two.OnOpen(LargeHbType::Nomal, [] {}, toast, [] {});
    }, [] {});
}

}  // namespace cash_bubble
