/*
 * Handles one opening at a time: OnOpen stores the amount and actions, raises the opening number
 * and clears the settled flag. The open button, a completed video and the close button then
 * compete to settle that opening through Settle, and only the winner runs its action. The hide
 * calls go through UIManager, while Show refreshes the texts before the base class shows the
 * panel.
 */
#include "wallet/largecash/large_cash_panel.h"

#include <fmt/format.h>

#include "bridge/ad_control.h"
#include "bridge/game_ad_control.h"
#include "foundation/core/xdebug.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/progress/data_manager.h"
#include "platform/scene/game_object.h"
#include "platform/time/routine_service.h"

namespace {

constexpr const char* kCloseTimer = "ShowCloseButton";

}  // namespace

void LargeCashPanel::Start() {
    // The listeners read id and the stored actions at tap time, so a later OnOpen needs no new
    // listeners.
    if (IButton* b = openBtn.get()) b->onClick().addListener([this] { OnOpenClick(); });
    if (IButton* b = closeBtn.get()) b->onClick().addListener([this] { OnCloseClick(); });
}

std::string LargeCashPanel::AwardText(float yuan) {
    return fmt::format("{}元", yuan);
}

void LargeCashPanel::OnOpen(const std::string& mId, float mMaxNum, Action mOpenCallBck, Action mCloseCallBack) {
    id = mId;
    maxNum = mMaxNum;
    OpenCallBack = std::move(mOpenCallBck);
    closeCallBack = std::move(mCloseCallBack);
    // A video started under opening 4 carries the number 4. Once this makes it 5, that video's
    // completion fails the test in Settle.
    ++opening_;
    settled_ = false;
    SetCloseShown(false);
    // A newer opening restarts the wait, so an earlier one cannot show the button early.
    wex::stopRoutine(*this, kCloseTimer);
    // The Ref is passed as a parameter because parameters are copied into the coroutine frame,
    // while captures would die with the temporary lambda. It is tested after the wait because the
    // panel may be gone by then.
    wex::startRoutine(*this, kCloseTimer, [](wex::Ref<LargeCashPanel> self) -> wex::Routine {
        co_await wex::waitSeconds(kCloseDelay);
        if (self) self->SetCloseShown(true);
    }(wex::Ref<LargeCashPanel>(this)));
    Show();
}

void LargeCashPanel::Show() {
    RefrishUi();
    UIBase::Show();
}

void LargeCashPanel::Hide() {
    UIBase::Hide();
}

void LargeCashPanel::RefrishUi() {
    if (wex::Text* t = awardNum.get()) t->setText(AwardText(maxNum));
    if (wex::GameManager::Instance().abFlag == "B")
        if (wex::Transform* background = transform().find("P/Background"))
            background->setLocalPosition(wex::Vec3{0, 250, 0});
}

void LargeCashPanel::SetCloseShown(bool on) {
    if (IButton* b = closeBtn.get()) b->gameObject().SetActive(on);
}

bool LargeCashPanel::Settle(unsigned opening) {
    if (settled_ || opening != opening_) return false;
    settled_ = true;
    return true;
}

void LargeCashPanel::OnOpenClick() {
    if (settled_) return;
    if (id.empty()) {
        if (Settle(opening_)) Opened();
        return;
    }
    GameADControl::Instance().ShowMsg(false, GameADControl::MSGKEY);
    // The opening number is copied at tap time, which lets Settle tell this video's opening from a
    // later one.
    AdControl::Instance().ShowRwAd(id, [self = wex::Ref<LargeCashPanel>(this), opening = opening_] {
        if (self && self->Settle(opening)) self->Opened();
    });
}

void LargeCashPanel::Opened() {
    // Hidden before the action runs, so an action that opens the next pop-up at once is not
    // hidden with this one.
    Action open = OpenCallBack;
    UIManager::Instance().Hide<LargeCashPanel>();
    // The local copy lets the action call OnOpen and replace OpenCallBack while it is still
    // running.
    if (open) open();
}

void LargeCashPanel::OnCloseClick() {
    // Settling here also makes a video that is still running complete without effect. The hiding
    // and the interstitial below do not depend on the result.
    const bool first = Settle(opening_);
    UIManager::Instance().Hide<LargeCashPanel>();
    // The close action first: it gives a held win back, whatever becomes of the interstitial.
    if (first && closeCallBack) closeCallBack();
    if (wex::DataManager::Instance().data.UnlockLevel >= kInterstitialFromLevel) {
        XDebug::Log(kCloseInterstitial);
        GameADControl::Instance().ShowIntAd(kCloseInterstitial);
    }
}
