/*
 * Sets up a world in which a whole envelope payout can be driven by hand and its effects counted.
 * The shared singletons and link tables are cleared, the bridge and the wallet are installed, and
 * stubs that count or do nothing then take over some links. A test puts its own links on top of
 * these. Opening step one leads through a timer to step two, and closing step two credits the
 * wallet unless isCash is set. Ad replies come only when the test sends them.
 */
#pragma once
// The envelope pop-ups on a main-scene world: the shipped UI root, pools and pop-up templates,
// a record store in a temporary folder with a fresh wallet, a present scripted host whose ad
// replies the test delivers, and every link the pop-ups reach emptied before and after.
#include <string>
#include <vector>

#include "bridge/ad_control.h"
#include "bridge/android_control.h"
#include "bridge/android_helper.h"
#include "bridge/bridge_boot.h"
#include "bridge/bridge_links.h"
#include "bridge/um_check.h"
#include "bridge/wechat_android_helps.h"
#include "bridge/game_ad_control.h"
#include "bridge/game_clock.h"
#include "bridge/umeng_dis_mgr.h"
#include "bridge/wechat_contral.h"
#include "foundation/config/config_mgr.h"
#include "foundation/config/config_mgr_links.h"
#include "gameplay/effects/fly_fixture.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/progress/data_manager.h"
#include "platform/core/date_time.h"
#include "platform/host/scripted_host.h"
#include "wallet/core/red_withdraw_data.h"
#include "wallet/envelope/envelope_links.h"
#include "wallet/envelope/open_red_popup3.h"
#include "wallet/envelope/red_two_popup.h"
#include "wallet/fly/wallet_hud_links.h"
#include "wallet/wallet_links.h"

namespace envelope_test {

class EnvelopeTest : public fly_test::FlyFixture {
protected:
    // The order matters: the reset empties what an earlier test left, the installers fill the
    // links, and the stubs come last so that an installer cannot overwrite them.
    EnvelopeTest() {
        resetAll();
        InstallBridge(*world);
        InstallWalletLinks();
        auto& bridge = BridgeLinks::Get();
        bridge.toast = [](const std::string&) {};
        bridge.isCash = [] { return wex::GameManager::Instance().isCash; };
        bridge.addSevenTask = [this](int v, int kind) { sevenTasks.push_back({v, kind}); };
        bridge.currentLevel = [] { return 5; };
        bridge.addLotteryFill = [](float) {};
        EnvelopeLinks::Get().countVideoEnvelope = [this] { ++videoEnvelopes; };
        EnvelopeLinks::Get().catCanGet = [](bool) {};
        world->tick();
        // Set after the first tick, so that work done during that tick cannot change the starting
        // level or the flag.
        wex::DataManager::Instance().data.UnlockLevel = 5;
        wex::GameManager::Instance().isCash = false;
    }
    // The links hold lambdas that capture this fixture, so they must be emptied before it goes
    // away.
    ~EnvelopeTest() override { resetAll(); }

    static void resetAll() {
        RedWithdrawData::Depose();
        ConfigMgr::Depose();
        ConfigMgrLinks::Reset();
        BridgeLinks::Reset();
        EnvelopeLinks::Reset();
        WalletHudLinks::Reset();
        AndroidControl::Depose();
        AdControl::Depose();
        UmengDisMgr::Depose();
        WeChatContral::Depose();
        UMCheck::Reset();
        WeChat_AndroidHelps::ClearPending();
        GameADControl::Instance().Reload();
        GameTime::GameClock::Reset();
    }

    static RedWithdrawData& wallet() { return RedWithdrawData::Instance(); }
    static OpenRedPopup3& stepOne() { return UIManager::Instance().ShowPopUp<OpenRedPopup3>(); }
    static RedTwoPopup& stepTwo() { return UIManager::Instance().ShowPopUp<RedTwoPopup>(); }
    // Being active is not enough: the canvas group must also take input, so a panel that stays
    // active but is switched off there counts as hidden. Null gives false.
    static bool shown(const UIBase* panel) {
        return panel && panel->gameObject().activeInHierarchy() && panel->canvasGroup &&
               panel->canvasGroup->interactable();
    }
    template <class T>
    static bool shownPart(const wex::Ref<T>& part) {
        // Looks only at the part's own flag, so a part can count as shown although its panel is
        // hidden. A missing part counts as not shown.
        return part && part->gameObject().activeSelf();
    }
    static std::string text(const wex::Ref<wex::Text>& t) { return t ? t->text() : "<none>"; }

    // The tick after the reply lets the game run a frame, so the checks see the state after the
    // reply was handled.
    void replyAd(const std::string& method) {
        host.reply(AndroidHelper::kObjectName, method);
        world->tick();
    }
    std::size_t videoRequests() const { return host.callCount("showRwAd"); }
    void runSeconds(double s) { world->runFrames(fly_test::framesFor(s)); }

    // A source as the envelope contract describes it: step one with `id`, and on opening (after
    // a 0 s timer) step two with one envelope's coins, whose close credits them unless the
    // withdraw button did.
    void openEnvelope(const std::string& id, bool addPig = true) {
        stepOne().OnOpen(
            id, 0,
            [this, addPig] {
                // Even a timer of 0 s waits for the next tick, so a test has to tick after the
                // opening before step two exists.
                wex::timers().after(0, [this, addPig] {
                    // The amount is drawn once and captured by value, so the coins shown, recorded
                    // and credited are the same number.
                    const int v = wallet().GetRedIcon();
                    paid.push_back(v);
                    stepTwo().OnOpen(static_cast<float>(v) / (wallet().NowCanCash() * 10000.0f),
                                     static_cast<float>(v), RedTwoPopup::kDoubleId,
                                     [this, v] {
                                         ++sourceCloses;
                                         // The withdraw button has already credited the coins when
                                         // isCash is set; crediting here as well would pay the
                                         // envelope twice.
                                         if (!wex::GameManager::Instance().isCash) wallet().UpdateRedIcon(v);
                                     },
                                     nullptr, addPig);
                    if (auto* one = UIManager::Instance().GetBase<OpenRedPopup3>()) one->HideTransObj();
                });
            },
            [this] { ++stepOneCloses; }, 0);
    }

    // Members are built before the constructor's body and destroyed after the destructor's, so the
    // fixed time and the host cover both resets. The guard is declared after the host and is
    // therefore destroyed first.
    wex::ScopedZoneOffset zone_{0};
    wex::ScopedDeviceClock device_{wex::DateTime(2024, 3, 10, 12, 0, 0, wex::DateTimeKind::Utc)};
    wex::ScriptedHost host{true};
    wex::ScopedHost hostGuard_{host};

    std::vector<std::pair<int, int>> sevenTasks;
    std::vector<int> paid;
    int sourceCloses = 0;
    int stepOneCloses = 0;
    int videoEnvelopes = 0;
};

}  // namespace envelope_test
