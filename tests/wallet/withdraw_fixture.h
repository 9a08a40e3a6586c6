#pragma once
// A main-scene world for the withdraw panels and the success banner: the shipped UI root, pools
// and panel templates, a record store in a temp folder, a scripted host (present, so every
// withdrawal goes through the chat-app account's real request and reply), a logged-in account,
// the real wallet on the shipped tier table, and every singleton emptied before and after.
#include <algorithm>
#include <string>
#include <vector>

#include "bridge/ad_control.h"
#include "bridge/android_control.h"
#include "bridge/android_helper.h"
#include "bridge/bridge_links.h"
#include "bridge/game_ad_control.h"
#include "bridge/game_clock.h"
#include "bridge/umeng_dis_mgr.h"
#include "bridge/wechat.h"
#include "bridge/wechat_android_helps.h"
#include "bridge/wechat_contral.h"
#include "foundation/config/config_mgr.h"
#include "foundation/config/config_mgr_links.h"
#include "foundation/ui/show_public_tip.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/effects/fly_fixture.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/progress/progress_links.h"
#include "platform/host/host_receiver.h"
#include "platform/host/scripted_host.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "wallet/banner/withdraw_suc_manger.h"
#include "wallet/banner/withdraw_suc_panel.h"
#include "wallet/core/red_withdraw_data.h"
#include "wallet/wallet_links.h"
#include "wallet/withdraw/withdraw_components.h"

namespace withdraw_test {

using fly_test::framesFor;

class WithdrawFixture : public fly_test::FlyFixture {
protected:
    WithdrawFixture() : hostGuard_(host) {
        resetAll();
        InstallWalletLinks();
        InstallWithdraw();
        auto& l = BridgeLinks::Get();
        l.currentLevel = [] { return 5; };
        l.toast = [this](const std::string& t) { bridgeToasts.push_back(t); };
        l.sdkEventSent = [this](int n) { return std::find(sdkSent.begin(), sdkSent.end(), n) != sdkSent.end(); };
        l.markSdkEventSent = [this](int n) { sdkSent.push_back(n); };
        l.addSevenTask = [](int, int) {};
        AndroidHelper::Create(*world);
        WeChat_AndroidHelps::Create(*world);
        world->tick();
    }
    ~WithdrawFixture() override { resetAll(); }

    static void resetAll() {
        WithdrawSucManger::Depose();
        WithdrawSucPanel::isShow = false;
        RedWithdrawData::Depose();
        ConfigMgr::Depose();
        ConfigMgrLinks::Reset();
        BridgeLinks::Reset();
        AndroidControl::Depose();
        AdControl::Depose();
        UmengDisMgr::Depose();
        WeChatContral::Depose();
        Wechat::Depose();
        WeChat_AndroidHelps::ClearPending();
        GameTime::GameClock::Reset();
        wex::ProgressLinks::Reset();
        wex::DataManager::Instance().data = wex::GameData{};
    }

    void logIn() {
        WeChatContral::Instance().Login(nullptr);
        replyChat(true, "玩家##100000001");
        replyChat(true, R"({"data":[]})");  // the history that follows every login
        host.clearCalls();
    }
    void replyChat(bool success, const std::string& text) {
        host.reply(WeChat_AndroidHelps::kObjectName, success ? "OnCompleteCallback" : "OnFaildCallback", text);
        world->tick();
    }
    void replyAd(const std::string& method, const std::string& text) {
        host.reply(AndroidHelper::kObjectName, method, text);
        world->tick();
    }
    void runFor(double seconds) { world->runFrames(framesFor(seconds)); }

    static RedWithdrawData& wallet() { return RedWithdrawData::Instance(); }
    void giveCoins(int coins) { wallet().UpdateRedIcon(coins); }

    // The texts of the toasts on screen now (the last one last).
    std::vector<std::string> toasts() {
        std::vector<std::string> out;
        wex::GameObject* box = ShowPublicTip::Instance().container();
        if (!box) return out;
        for (int i = 0; i < box->childCount(); ++i) {
            wex::GameObject& tip = *box->child(i);
            auto* g = tip.GetComponent<wex::CanvasGroup>();
            if (tip.activeSelf() && g && g->alpha() > 0)
                out.push_back(tip.findChild("Text")->GetComponent<wex::Text>()->text());
        }
        return out;
    }

    // The panel when it is open: active and taking input (its fade-in may still run).
    template <class T>
    T* shown() {
        T* p = UIManager::Instance().GetBase<T>();
        return p && p->gameObject().activeInHierarchy() && p->canvasGroup.get() && p->canvasGroup->interactable() ? p
                                                                                                              : nullptr;
    }

    wex::ScriptedHost host{true};
    wex::ScopedHost hostGuard_;
    std::vector<std::string> bridgeToasts;
    std::vector<int> sdkSent;
};

}  // namespace withdraw_test
