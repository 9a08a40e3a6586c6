/*
 * Connects the bridge to the foundation by storing small lambdas in shared link tables, then
 * creates the receivers and listeners that live in the scene. The lambdas look up their singleton
 * when called, not when installed, so wiring by itself constructs none of the managers they name.
 * InstallBridge runs the wiring first, and BridgeApplicationPause later passes pauses on to the
 * listener it created.
 */
#include "bridge/bridge_boot.h"

#include <utility>

#include "bridge/ad_control.h"
#include "bridge/android_helper.h"
#include "bridge/bridge_links.h"
#include "bridge/dyn_table.h"
#include "bridge/game_clock.h"
#include "bridge/listen_game_run_state.h"
#include "bridge/um_check.h"
#include "bridge/umeng_dis_mgr.h"
#include "bridge/wechat_android_helps.h"
#include "bridge/wechat_contral.h"
#include "foundation/audio/audio_mgr.h"
#include "foundation/config/config_mgr.h"
#include "foundation/config/config_mgr_links.h"
#include "foundation/core/time_extension_links.h"
#include "foundation/ui/show_public_tip.h"

namespace {

void installConfigLinks() {
    auto& bridge = BridgeLinks::Get();
    bridge.updateUserValue = [] { ConfigMgr::Instance().UpdateUserValue(); };
    bridge.lotreyFillPro = [] { return ConfigMgr::Instance().LotreyFillPro(); };
    bridge.currentEcpm = [] { return ConfigMgr::Instance().ecpm; };
    bridge.toast = [](const std::string& text) { ShowPublicTip::Instance().Show(text); };

    auto& cfg = ConfigMgrLinks::Get();
    // The reply callback arrives by value and is moved on, so AdControl receives it without
    // another copy.
    cfg.getDynamicInfo = [](ConfigMgrLinks::Reply r) { AdControl::Instance().GetAdIntDynamicParams(std::move(r)); };
    cfg.getDynamicInfo2 = [](ConfigMgrLinks::Reply r) { AdControl::Instance().GetAdIntDynamicParams2(std::move(r)); };
    // Evaluated on each call, so a coefficient table that arrives later takes effect without
    // reinstalling; until a band fits, the rate is 1.
    cfg.redRate = [] { return AndroidHelper::Instance().ToRate(RewDynType::Red); };
    cfg.countOnNumber = [](const std::string& key, const std::string& label) {
        UmengDisMgr::Instance().CountOnNumber(key, label);
    };

    TimeExtensionLinks::Get().nowTime = [] { return GameTime::GameClock::NowTime(); };
}

// The settings record's chat-app profile and the vibration call (AudioMgr, in the foundation).
void installAudioLinks() {
    WeChatProfileSource src;
    src.isShowAd = [] { return AdControl::Instance().isShowAd; };
    src.init = [] { WeChatContral::Instance().Init(); };
    // This and userName give the address of the singleton's field, so a reader sees the value as
    // it stands when it reads, not as it was at installation.
    src.userUrl = [] { return &WeChatContral::Instance().UserUrl; };
    src.userName = [] { return &WeChatContral::Instance().UserName; };
    AudioMgr::weChatSource = std::move(src);
    AudioMgr::vibrateHook = [] { AdControl::Instance().CallShake(); };
}

}  // namespace

// The links must be in place before the receivers are created, so that code started by their
// creation finds them installed.
void InstallBridge(wex::World& world) {
    installConfigLinks();
    installAudioLinks();
    AndroidHelper::Create(world);
    WeChat_AndroidHelps::Create(world);
    UMCheck::Init();
    ListenGameRunState::AutoInit(world);
}

void BridgeApplicationPause(wex::World& world, bool paused) {
    // Without a listener in this world, for instance before InstallBridge has run, the pause is
    // ignored.
    if (auto* listener = ListenGameRunState::Find(world)) listener->OnApplicationPause(paused);
}
