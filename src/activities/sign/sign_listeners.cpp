/*
 * Supplies the actions behind the panel's three buttons and opens the panel with them installed.
 * Sign and online follow one pattern: test the state, show a video, and change the sign-in data
 * only in the video's callback. Those callbacks carry a Ref to the panel, because it may be gone
 * by the time they run, and work on the manager through Instance().
 */
#include "activities/sign/sign_listeners.h"

#include <string>

#include "activities/daily/show_daily_info_data_control.h"
#include "activities/sign/activity_envelope.h"
#include "activities/sign/sign_panel.h"
#include "bridge/ad_control.h"
#include "bridge/game_ad_control.h"
#include "bridge/umeng_dis_mgr.h"
#include "foundation/core/xdebug.h"
#include "foundation/ui/show_public_tip.h"
#include "foundation/ui/ui_manager.h"
#include "platform/time/timer_service.h"

namespace sign_listeners {

namespace {

SignDataControl& sign() { return SignDataControl::Instance(); }

// Today's kind: the panel's cell of today, else (no such cell) the day's row.
SignDataControl::AwardType todaysKind(const wex::Ref<SignPanel>& panel) {
    // The cell's awardType is set from its row on refresh, so both paths give the kind of day
    // indexSign.
    if (panel)
        if (SignItem* cell = panel->mSignType()) return cell->awardType;
    return static_cast<SignDataControl::AwardType>(sign().mSignRedConfigs.at(
        static_cast<std::size_t>(sign().mdata->indexSign - 1))->AwardType());
}

void close(Form form) {
    GameADControl::Instance().ShowIntAd(kCloseInterstitial);
    UIManager::Instance().Hide<SignPanel>();
    if (form == Form::Daily) ShowDailyInfoDataControl::Instance().DailyShowPigPanel();
}

void signToday(const wex::Ref<SignPanel>& panel) {
    if (!sign().mdata->canSign) {
        ShowPublicTip::Instance().Show("今天已签到~");
        return;
    }
    // The kind is looked up when the video completes, not at the tap, so it matches the day that
    // AddSignIndex is about to pay.
    AdControl::Instance().ShowRwAd(kSignVideo, [panel] {
        const SignDataControl::AwardType kind = todaysKind(panel);
        XDebug::Log("签到奖励类型" + std::to_string(static_cast<int>(kind)));
        SignDataControl::Instance().AddSignIndex(kind);
        // AddSignIndex has already moved indexSign on; after signing day 3 it is 4, while signDay
        // still says 3.
        UmengDisMgr::Instance().CountOnPeoples(kSignedEvent, std::to_string(SignDataControl::Instance().mdata->signDay));
    });
}

void claimGift(const wex::Ref<SignPanel>& panel) {
    if (sign().nowTimeType.value() == SignDataControl::TimeType::Playing) {
        ShowPublicTip::Instance().Show("倒计时结束即可领取~");
        return;
    }
    AdControl::Instance().ShowRwAd(kOnlineVideo, [panel] {
        // Payment and claim wait for a timer turn, so they run outside the video's own callback.
        // The claim comes before the refresh, which reads the new claim state.
        wex::timers().after(0, [panel] {
            activities::PayActivityEnvelope();
            SignDataControl::Instance().SetOnline();
            if (panel) panel->RefrishUi();
        });
    });
}

}  // namespace

void AddStandardListeners(SignPanel& panel, Form form) {
    wex::Ref<SignPanel> ref(&panel);
    // Both forms run the same signToday; the daily one only defers it, and the form otherwise
    // matters just for what follows a close.
    auto onSign = form == Form::Daily ? SignPanel::Action([ref] { wex::timers().after(0, [ref] { signToday(ref); }); })
                                      : SignPanel::Action([ref] { signToday(ref); });
    panel.AddListenToBtn([form] { close(form); }, std::move(onSign), [ref] { claimGift(ref); });
}

bool OpenSignPanel(Form form) {
    // The first call creates the manager and thereby schedules its load, so an early attempt fails
    // but a later one can succeed. Both tests are needed, as the cells read the record and the
    // rows while refreshing.
    SignDataControl& s = sign();
    if (!s.mdata || s.mSignRedConfigs.empty()) {
        XDebug::LogWarning("签到数据加载中，签到面板稍后再打开");
        return false;
    }
    UIManager::Instance().ShowPopUp<SignPanel>([form](SignPanel& panel) { AddStandardListeners(panel, form); });
    return true;
}

}  // namespace sign_listeners
