/*
 * Drives the capsule machine's panel from a press to the settled prize. OnTweist picks the prize
 * at once and lets timers play the animation; ShowPrize offers it, and the pop-up's button leads
 * to grant, which either books the prize or hands over to the asynchronous withdraw. Both paths
 * end in drawOver, which decides whether the draw button works again. Counts and progress live in
 * the shared TwistedData, so UpdateUI has to run after a change for the panel to show it.
 */
#include "activities/twisted/twisted_ui.h"

#include <algorithm>

#include "activities/twisted/twisted_popups.h"
#include "bridge/umeng_dis_mgr.h"
#include "foundation/core/xdebug.h"
#include "foundation/ui/ui_manager.h"
#include "platform/core/format.h"
#include "platform/core/random.h"
#include "platform/time/timer_service.h"
#include "platform/tween/tweens.h"
#include "wallet/core/red_withdraw_data.h"
#include "wallet/withdraw/withdraw_feedback.h"
#include "wallet/withdraw/withdraw_record_ui.h"

namespace {
TwistedData& state() { return TwistedData::Instance(); }
}  // namespace

void TwistedUI::Start() {
    wex::Ref<TwistedUI> self(this);
    // Takes captureless lambdas as plain function pointers and runs them only while the panel
    // exists; a button the template lacks is skipped.
    auto wire = [self](const wex::Ref<wex::Button>& button, void (*fn)(TwistedUI&)) {
        if (auto* b = button.get()) b->onClick().addListener([self, fn] {
                if (TwistedUI* ui = self.get()) fn(*ui);
            });
    };
    wire(btnClose, [](TwistedUI&) { UIManager::Instance().Hide<TwistedUI>(); });
    wire(btnQaustion, [](TwistedUI& ui) { ui.OnHint(); });
    wire(btnRecord, [](TwistedUI&) {
        UIManager::Instance().ShowPopUp<WithdrawRecordUI>("").OnOpen(&state().data.records);
    });
    wire(btnTweist, [](TwistedUI& ui) { ui.OnTweist(); });
    wire(btnTweistNo, [](TwistedUI&) { XDebug::Log("完成任务即可抽奖。"); });
    wire(btnAdress, [](TwistedUI&) { UIManager::Instance().ShowPopUp<UserAddressUI>(""); });
    wire(testBtn, [](TwistedUI& ui) { ui.OnTest(); });
    UpdateUI();
    UmengDisMgr::Instance().CountOnNumber("gashapon_show");
}

void TwistedUI::OnHint() { UIManager::Instance().ShowPopUp<TwistedQaustionUI>(""); }

void TwistedUI::OnTest() {
    for (int id = 0; id < 3; ++id) {
        state().AddConditions(id, 20);
        UpdateUI();
    }
}

void TwistedUI::UpdateUI() {
    // Reads the state and changes nothing, so it may be called at any time.
    const TwistePermanentData& d = state().data;
    const TwistedDayData& day = state().dayData;
    if (auto* t = txtRed.get()) t->setText(wex::formatText("{0}元", d.redReward));
    // Progress can pass 100 because each prize adds a whole step; the display stops at 100 while
    // the stored value is kept.
    const float p = std::min(d.redPro, 100.0f);
    if (auto* t = txtProRed.get()) t->setText(wex::formatText("{0}%", wex::toText(p, "f1")));
    // Maps 0..100 percent to a height of -92..-2: 50 percent gives 50 * 0.9 - 92 = -47.
    if (auto* marker = proRed.get()) marker->transform().setLocalPosition({0, p * 0.9f - 92, 0});
    if (auto* t = txtProIphone.get()) t->setText(wex::formatText("{0}/{1}", d.debrisIPhone, TwistedData::fullIphone));
    if (auto* t = txtProIpad.get()) t->setText(wex::formatText("{0}/{1}", d.debrisIPad, TwistedData::fullIpad));
    // The cast keeps this from being an integer division, which would leave the bar empty up to 99
    // fragments; 37 of 100 gives 0.37.
    if (auto* bar = proIphone.get()) bar->setFillAmount(static_cast<float>(d.debrisIPhone) / TwistedData::fullIphone);
    if (auto* bar = proIpad.get()) bar->setFillAmount(static_cast<float>(d.debrisIPad) / TwistedData::fullIpad);
    if (auto* t = txtTimes.get())
        t->setText(wex::formatText("今日剩余次数:{0}/{1}", TwistedData::fullLucky - day.dayLuckys, TwistedData::fullLucky));
    if (auto* t = txtWdTimes.get())
        t->setText(wex::formatText("今日剩余提现次数：{0}", TwistedData::dayWithDrawTimes - day.dayWithdraw));
}

// --- a draw ---

void TwistedUI::OnTweist() {
    // Disabled before the limit test, so a press that finds the day's draws used up leaves the
    // button inert. Otherwise drawOver is what enables it again.
    if (auto* b = btnTweist.get()) b->setInteractable(false);
    TwistedData& twisted = state();
    if (twisted.dayData.dayLuckys >= TwistedData::fullLucky) {
        XDebug::Log("今日抽奖次数上限。");
        return;
    }
    // The draw is counted only when its prize is settled, so the current one is dayLuckys + 1: the
    // first of the day reports 1.
    UmengDisMgr::Instance().CountOnPeoples("gashapon_join", std::to_string(twisted.dayData.dayLuckys + 1));
    for (const auto& group : balls)
        if (BallsMoving* g = group.get()) g->Moving();
    // The prize is fixed here, before the animation, and the timers carry it by value, so the
    // capsule that rolls out and the prize offered agree.
    const TwistedData::Prize prize = twisted.GetID(world().service<wex::Random>());
    if (auto* e = effet.get()) e->SetActive(true);

    auto& timers = world().service<wex::TimerService>();
    // The timer callbacks use a bare `this`; the lifeline ties them to the panel so that they do
    // not run once it is destroyed.
    const wex::Lifeline life(this);
    timers.after(kCheckBallDelay, [this, prize] {
        if (CheckBall* c = checkBall.get()) c->Moving(prize);
    }, life);
    timers.after(kEffectOffDelay, [this] {
        if (auto* e = effet.get()) e->SetActive(false);
    }, life);
    timers.after(kPrizeDelay, [this, prize] { ShowPrize(prize); }, life);
}

// The amount is worked out once and passed on to grant, so the player receives the number the text
// showed. Cash leaves it at 0, since its value is read from redReward.
void TwistedUI::ShowPrize(TwistedData::Prize prize) {
    TwistedData& twisted = state();
    std::string text;
    int amount = 0;
    switch (prize) {
        case TwistedData::kIPhone:
            amount = twisted.GetIPhoneDebris();
            text = wex::formatText("IPhone12碎片x{0}", amount);
            break;
        case TwistedData::kIPad:
            amount = twisted.GetIPadDebris();
            text = wex::formatText("平板碎片x{0}", amount);
            break;
        case TwistedData::kRedCoins:
            amount = RedWithdrawData::Instance().GetRedIcon();
            text = wex::formatText("红包币+{0}", amount);
            break;
        case TwistedData::kCash:
            text = wex::formatText("现金{0}元", twisted.data.redReward);
            break;
    }
    wex::Ref<TwistedUI> self(this);
    UIManager::Instance().ShowPopUp<AcquireTwistedUI>("").OnShow(text, prize, [self, prize, amount] {
        if (TwistedUI* ui = self.get()) ui->grant(prize, amount);
    });
}

// Runs when the player collects. Fragments and coins are settled here in one go, while cash
// returns early because its draw may count only after the withdrawal is answered.
void TwistedUI::grant(TwistedData::Prize prize, int amount) {
    TwistedData& twisted = state();
    switch (prize) {
        case TwistedData::kIPhone:
            twisted.AddIPhone12(amount);
            flyDebris(proIphone.get());
            break;
        case TwistedData::kIPad:
            twisted.AddIPad(amount);
            flyDebris(proIpad.get());
            break;
        case TwistedData::kRedCoins:
            RedWithdrawData::Instance().UpdateRedIcon(amount);
            break;
        case TwistedData::kCash:
            withdraw();
            return;
    }
    twisted.UpdateTaskConfig();
    // Every collected prize brings the cash draw nearer by the current band's step.
    twisted.GetTwistedPro();
    // UpdateTaskConfig saved before the progress was added, so a second save is needed to keep the
    // new redPro.
    twisted.SaveData();
    UpdateUI();
    drawOver();
}

// Sends the offered cash to the wallet. The amount and its key are taken before the request, since
// a successful answer replaces redReward with the next offer.
void TwistedUI::withdraw() {
    TwistedData& twisted = state();
    const float rmb = twisted.data.redReward;
    const std::string key = twisted.GetWDKey(rmb);
    wex::Ref<TwistedUI> self(this);
    const bool sent = WithdrawFeedback::Instance().Withdraw(
        rmb, key,
        [](const std::string& k, float yuan, int bookedState) { state().AddWDRecord(k, yuan, bookedState); },
        [self](bool ok) {
            TwistedData& t = state();
            // Only success uses up the offer: the progress returns to 0, the draw is counted and a
            // new amount is chosen. After a failure the progress, the offer and the day's counts
            // stay as they were.
            if (ok) {
                t.dayData.dayWithdraw += 1;
                t.data.redPro = 0;
                t.UpdateTaskConfig();
                t.UpdateTwistedRed();
                t.SaveData();
                UmengDisMgr::Instance().CountOnPeoples(
                    "gashapon_cash",
                    wex::formatText("提现日期:{0},次数:{1}", t.nowTime.Date().ToString(), t.dayData.dayLuckys + 1));
            }
            // The bookkeeping above needs no panel; only the display and the button do.
            if (TwistedUI* ui = self.get()) {
                ui->UpdateUI();
                ui->drawOver();
            }
        });
    // A request the account refused (another one is in flight) gets no answer: the draw is over.
    if (!sent) drawOver();
}

void TwistedUI::drawOver() {
    if (auto* b = btnTweist.get()) b->setInteractable(state().dayData.dayLuckys < TwistedData::fullLucky);
}

// Sends the fragment images to the prize's bar, for show only; the count was already added by the
// caller.
void TwistedUI::flyDebris(wex::Image* bar) {
    if (!bar) return;
    const wex::Vec3 target = bar->transform().position();
    int n = 0;
    for (const auto& ref : imgDebris) {
        wex::Image* img = ref.get();
        if (!img) continue;
        // Counts only images that exist, so a missing one leaves no gap in the stagger: the first
        // starts after 0.2 s and lands at 1.2 s, the second after 0.4 s and lands at 1.4 s.
        ++n;
        img->gameObject().SetActive(true);
        wex::Ref<wex::Image> fly(img);
        wex::tween::move(img->transform(), target, kDebrisSeconds)
            .setEase(wex::Ease::InBack)
            .setDelay(kDebrisStagger * static_cast<float>(n))
            .onComplete([fly] {
                if (wex::Image* done = fly.get()) {
                    // Put back at the world origin, so that the next flight does not start from
                    // the bar.
                    done->transform().setPosition({0, 0, 0});
                    done->gameObject().SetActive(false);
                }
            });
    }
}
