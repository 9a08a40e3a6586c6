/*
 * Runs the closed-envelope step from showing the panel to exactly one outcome, opened or closed.
 * Show handles the tutorial and the ads around the panel; OnOpen then stores the callbacks,
 * numbers the opening and draws the progress. A press on an open button leads to the open
 * callback, directly or through a rewarded video, and a close button leads to the close callback.
 * Both paths must win Settle first, which compares the opening's number and a settled flag, so a
 * late video cannot act on an opening that is over.
 */
#include "wallet/envelope/open_red_popup3.h"

#include "bridge/ad_control.h"
#include "bridge/game_ad_control.h"
#include "foundation/audio/audio_mgr.h"
#include "foundation/config/config_mgr.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/level/not_built.h"
#include "platform/core/log.h"
#include "platform/time/routine_service.h"
#include "platform/tween/tweens.h"
#include "wallet/core/red_withdraw_data.h"
#include "wallet/envelope/envelope_links.h"
#include "wallet/envelope/envelope_texts.h"
#include "wallet/envelope/panel_parts.h"

using envelope_parts::SetShown;
using envelope_parts::SetText;

namespace {

constexpr const char* kCloseTimer = "ShowCloseButtons";
constexpr const char* kFeedAd = "hb1_msg";

bool abIsA() {
    return wex::GameManager::Instance().abFlag == "A";
}

// An absent link answers false, which makes Show stop before it asks for an ad.
bool guideIsComplete(int step) {
    const auto& link = EnvelopeLinks::Get().guideIsComplete;
    if (!link) {
        wex::linkNotInstalled("EnvelopeLinks.guideIsComplete (GuideMgr.GuideIsComplete)");
        return false;
    }
    return link(step);
}

void wire(const wex::Ref<wex::Button>& button, std::function<void()> fn) {
    if (wex::Button* b = button.get()) b->onClick().addListener(std::move(fn));
}

}  // namespace

void OpenRedPopup3::Start() {
    wire(btnOpen, [this] { OnOpenPrss(); });
    wire(btnOpen2, [this] { OnOpenPrss(); });
    wire(btnClose, [this] { OnClose(); });
    wire(btnClose2, [this] { OnClose(); });
    wire(withDrawlBtn, [this] { OnWithdraw(); });
    // The turn is relative, linear and endless, so the glow keeps an even speed.
    if (wex::Image* glow = imgEffet.get())
        glow_ = wex::tween::localRotate(glow->transform(), 359.0f, kGlowTurnSeconds)
                    .setRelative()
                    .setEase(wex::Ease::Linear)
                    .setLoops(-1, wex::LoopType::Incremental);
    AudioMgr::Instance().ButtonAddSound(&transform());
}

// The tutorial step is requested before the step 9 check, so it is offered even while ads are
// still held back. Group A gets a banner; other groups get the feed ad and a rearranged panel.
// OnClose repeats the group test to take down the matching ad.
void OpenRedPopup3::Show() {
    UIBase::Show();
    if (const auto& guide = EnvelopeLinks::Get().showGuide)
        guide(8, [] { wex::log::info("完成第8步"); });
    else
        wex::linkNotInstalled("EnvelopeLinks.showGuide (GuideMgr.ShowGuide_8)");
    if (!guideIsComplete(9)) return;
    if (abIsA()) {
        GameADControl::Instance().Banner(true);
        return;
    }
    // The position is absolute, so showing the cached panel again does not push the background
    // further up.
    if (wex::Transform* background = transform().find("P/Background"))
        background->setLocalPosition(wex::Vec3{0, 200, 0});
    SetShown(down, false);
    GameADControl::Instance().ShowMsg(true, kFeedAd);
}

// The multiplier must be set in `mulit` before this call, because it is read here for both the
// badge and the expected coins.
void OpenRedPopup3::OnOpen(const std::string& id, int videoRw, Action cbOpen, Action cbClose, float) {
    videoReward = videoRw;
    if (mulit) {
        SetShown(bs, true);
        if (wex::Transform* badge = bs.get())
            if (auto* t = badge->gameObject().GetComponentInChildren<wex::Text>(true))
                t->setText(envelope_text::Badge(mulit->MIN(), mulit->MAX()));
        SetText(showText, envelope_text::Expected(mulit->MIN(), mulit->MAX(), videoRw));
    } else {
        SetShown(bs, false);
        SetText(showText, envelope_text::kAnyVideo);
    }
    BeginOpening(id, std::move(cbOpen), std::move(cbClose));
    if (hbType) hbType->setSprite(id == kWinVideo ? passLevelSp : weakeUpSp);
    ShowProgress();
    // Cleared so that the next opening of the cached panel does not inherit this badge.
    mulit = nullptr;
}

// Leaves `videoReward`, the badge and `showText` as they were. The picture's default also differs:
// here an unknown id gets the level-passed sprite, while in the full form it gets the other one.
void OpenRedPopup3::OnOpen(const std::string& id, Action cbOpen, Action cbClose, float) {
    BeginOpening(id, std::move(cbOpen), std::move(cbClose));
    if (hbType) hbType->setSprite(id == kAwakenVideo || id == kOnlineVideo ? weakeUpSp : passLevelSp);
    ShowProgress();
}

// The new number invalidates videos still running for an earlier opening, since their handlers
// carry the old one. Clearing `settled_` then lets this opening be settled once.
void OpenRedPopup3::BeginOpening(const std::string& id, Action cbOpen, Action cbClose) {
    adid = id;
    openCallback = std::move(cbOpen);
    closeCallback = std::move(cbClose);
    ++opening_;
    settled_ = false;
    SetShown(big, false);
    SetShown(defult, true);
}

void OpenRedPopup3::ShowProgress() {
    StartCloseTimer();
    const float balance = envelope_parts::Balance();
    // Red coins count 10000 to the yuan: 250000 coins are 25 yuan, so 75 are missing from the 100
    // yuan tier. From 100 yuan on, the text is left untouched.
    const float missing = kTierYuan - balance / 10000.0f;
    if (missing > 0) SetText(txtNeed, envelope_text::Need(missing));
    // The cached panel may still show the buttons from the previous opening, so they are hidden
    // until the timer brings them back.
    SetCloseButtons(false);
    const float share = envelope_parts::ShareOfNextTier(balance);
    if (fillPro) fillPro->setFillAmount(share);
    SetText(fillText, envelope_text::Percent(share));
    SetShown(imgCan, share >= 1.0f);
    SetShown(imgCan2, share >= 1.0f);
    auto& wallet = RedWithdrawData::Instance();
    SetText(txtMore, envelope_text::More(wallet.IsCanCash(0), wallet.LastBagCash()));
}

void OpenRedPopup3::StartCloseTimer() {
    // A newer opening restarts the wait, so an earlier one cannot show its buttons early.
    wex::stopRoutine(*this, kCloseTimer);
    // The pop-up is passed as a parameter, not captured: parameters are copied into the
    // coroutine's frame, whereas captures would die with the temporary lambda during the wait. The
    // Ref is tested afterwards because the pop-up may be gone by then.
    wex::startRoutine(*this, kCloseTimer, [](wex::Ref<OpenRedPopup3> self) -> wex::Routine {
        co_await wex::waitSeconds(kCloseDelay);
        if (self) self->SetCloseButtons(true);
    }(wex::Ref<OpenRedPopup3>(this)));
}

void OpenRedPopup3::SetCloseButtons(bool on) {
    SetShown(btnClose, on);
    SetShown(btnClose2, on);
}

void OpenRedPopup3::ShowTransonsObj() {
    SetShown(defult, true);
}

void OpenRedPopup3::HideTransObj() {
    SetShown(defult, false);
}

// Claims the opening's single outcome. It returns true once for the current number, then false for
// repeats and for older numbers.
bool OpenRedPopup3::Settle(unsigned opening) {
    if (settled_ || opening != opening_) return false;
    settled_ = true;
    return true;
}

// The opening is settled when the video completes, not when it starts, so a failed video leaves
// the button usable. If two presses start two videos, the first to complete wins and the other
// does nothing.
void OpenRedPopup3::OnOpenPrss() {
    const bool firstBag = RedWithdrawData::Instance().redData.isFirstBag;
    if (firstBag || adid.empty()) {
        if (Settle(opening_)) Opened();
        return;
    }
    if (settled_) return;
    GameADControl::Instance().ShowMsg(false, GameADControl::MSGKEY);
    // The number is captured by value; reading `opening_` on completion would match whatever
    // opening is current then.
    AdControl::Instance().ShowRwAd(adid, [self = wex::Ref<OpenRedPopup3>(this), opening = opening_] {
        if (!self || !self->Settle(opening)) return;
        if (const auto& count = EnvelopeLinks::Get().countVideoEnvelope)
            count();
        else
            wex::linkNotInstalled("EnvelopeLinks.countVideoEnvelope (CatManager)");
        wex::log::info("ecpm: {}", ConfigMgr::Instance().ecpm);
        self->Opened();
    });
}

// Runs a copy of the callback, because a callback that starts the next opening replaces
// `openCallback` while it is still executing.
void OpenRedPopup3::Opened() {
    // Hidden before the callback runs, so a callback that opens the next envelope at once finds
    // this pop-up closed rather than hides what it just showed.
    Action open = openCallback;
    UIManager::Instance().Hide<OpenRedPopup3>();
    if (open) open();
}

void OpenRedPopup3::OnClose() {
    // Settling before anything else makes a video still playing for this opening void. The hiding
    // and ad cleanup below run on a repeated close too, but the callback does not.
    const bool first = Settle(opening_);
    SetShown(msgPage, false);
    UIManager::Instance().Hide<OpenRedPopup3>();
    if (abIsA())
        GameADControl::Instance().Banner(false);
    else
        GameADControl::Instance().ShowMsg(false, kFeedAd);
    if (first && closeCallback) closeCallback();
}

// The envelope's front is hidden while the withdraw panel is up. It returns when that panel
// closes, or at once if the panel cannot be shown.
void OpenRedPopup3::OnWithdraw() {
    HideTransObj();
    const auto& show = EnvelopeLinks::Get().showWithdrawUI;
    if (!show) {
        wex::linkNotInstalled("EnvelopeLinks.showWithdrawUI (WithdrawUI)");
        ShowTransonsObj();
        return;
    }
    show(false, [self = wex::Ref<OpenRedPopup3>(this)] {
        if (self) self->ShowTransonsObj();
    });
}
