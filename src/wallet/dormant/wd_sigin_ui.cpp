/*
 * Shows the video sign-in's progress from the wallet and offers an ad for the next step. OnShow
 * fills the texts and opens the sign-in view, and ShowGet swaps it for the reward view. The wallet
 * is only read here, so UpdateUi must be called again after its counts change.
 */
#include "wallet/dormant/wd_sigin_ui.h"

#include "bridge/ad_control.h"
#include "foundation/ui/ui_manager.h"
#include "platform/core/format.h"
#include "wallet/core/red_withdraw_data.h"

namespace {

// Both helpers skip an empty reference, so a template may leave a field unbound.
void setText(const wex::Ref<wex::Text>& t, const std::string& s) {
    if (auto* text = t.get()) text->setText(s);
}

void setShown(const wex::Ref<wex::Transform>& t, bool on) {
    if (auto* tr = t.get()) tr->gameObject().SetActive(on);
}

}  // namespace

void WDSiginUI::Start() {
    if (auto* b = btnClose.get()) b->onClick().addListener([] { UIManager::Instance().Hide<WDSiginUI>(); });
    if (auto* b = btnVideo.get()) b->onClick().addListener([this] { OnVideo(); });
}

void WDSiginUI::OnShow(float reward, std::function<void()> video) {
    setText(txtReward, wex::defaultText(reward) + "元");
    videoEnd = std::move(video);
    UpdateUi();
    setShown(txtGet, false);
    setShown(sigin, true);
}

void WDSiginUI::UpdateUi() {
    const RedWithdrawData& w = RedWithdrawData::Instance();
    setText(txtDay, "需连续签到" + std::to_string(w.needSiginDay) + "天");
    setText(txtVideo, "看" + std::to_string(w.daySiginVideo) + "次视频，完成签到");
    setText(txtDayPro, "当前进度：<color=#ffeb7a>" + std::to_string(w.redData.withdrawSiginTimes) + "/" +
                           std::to_string(w.needSiginDay) + "</color>天");
    setText(txtVideoPro, "当前进度：<color=#9fff65>" + std::to_string(w.redDayData.todayWithdrawVideos) + "/" +
                             std::to_string(w.daySiginVideo) + "</color>次");
}

void WDSiginUI::ShowGet() {
    setShown(txtGet, true);
    setShown(sigin, false);
}

void WDSiginUI::OnVideo() {
    const RedWithdrawData& w = RedWithdrawData::Instance();
    // Once the day's target is met, at 60 of 60 by default, the button does nothing more.
    if (w.redDayData.todayWithdrawVideos >= w.daySiginVideo) return;
    // The ad may end after the pop-up is gone, so the callback holds a reference it can test
    // instead of a bare `this`. The video count is not raised here.
    wex::Ref<WDSiginUI> self(this);
    AdControl::Instance().ShowRwAd(kVideo, [self] {
        if (self && self->videoEnd) self->videoEnd();
    });
}
