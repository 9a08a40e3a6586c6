/*
 * Implements both progress pop-ups on one base. OnOpen resets the parts, shows those of the chosen
 * form and arms the opening; collect and close then both go through Finish, which hides the
 * pop-up, runs the stored action and may send coins to the HUD. RefrishUi writes only the figures
 * it is given and does not depend on the form. The derived classes supply HideThis, because
 * UIManager hides by concrete type, and switch their ads on in Show and off in Hide.
 */
#include "wallet/largecash/large_cash_two_panel.h"

#include <exception>
#include <utility>

#include <fmt/format.h>

#include "bridge/game_ad_control.h"
#include "bridge/umeng_dis_mgr.h"
#include "foundation/pool/pool.h"
#include "foundation/ui/ui_extension.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/level/not_built.h"
#include "gameplay/progress/data_manager.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "screens/hud/game_panel.h"
#include "wallet/envelope/envelope_links.h"
#include "wallet/fly/flyer_place.h"
#include "wallet/fly/money_fly.h"

namespace {

// An unset button gives null instead of being dereferenced, and the callers pass the result
// straight to UIExtension.
wex::Transform* partOf(const wex::Ref<IButton>& button) {
    IButton* b = button.get();
    return b ? &b->transform() : nullptr;
}

bool adsFromLevelTwo() {
    return wex::DataManager::Instance().data.UnlockLevel >= LargeCashTwoPanelBase::kAdsFromLevel;
}

bool abIsA() {
    return wex::GameManager::Instance().abFlag == "A";
}

}  // namespace

void LargeCashTwoPanelBase::Start() {
    if (IButton* b = getBtn.get()) b->onClick().addListener([this] { OnGetClick(); });
    if (IButton* b = exitBtn.get()) b->onClick().addListener([this] { OnExitClick(); });
    if (IButton* b = weiChatBtn.get()) b->onClick().addListener([this] { OnWeiChatClick(); });
}

std::string LargeCashTwoPanelBase::AddText(float add) {
    return fmt::format("+{}元", add);
}

std::string LargeCashTwoPanelBase::TotalText(float total) {
    // Two decimals are kept even for round amounts, so 12.5 reads 12.50, and the rich-text tag
    // sets the size of the currency sign alone.
    return fmt::format("{:.2f}<size=50>元</size>", total);
}

std::string LargeCashTwoPanelBase::LastText(float last) {
    return fmt::format("仅差{:.2f}元可提现", last);
}

void LargeCashTwoPanelBase::RefrishUi(float add, float total, float last) {
    if (wex::Text* t = moneyAdd.get()) t->setText(AddText(add));
    if (wex::Text* t = totalMoney.get()) t->setText(TotalText(total));
    if (wex::Text* t = moneyLast.get()) t->setText(LastText(last));
    // The slider takes a share of the 200 yuan goal: a total of 150 gives 0.75.
    if (SliderControl* s = mSliderControl.get()) s->SetSlider(total / 200.0f);
}

// Clears the parts of both forms, so a reused pop-up keeps nothing from its last opening, such as
// the collect button under a withdraw form. The exit button is not touched and so serves both
// forms.
void LargeCashTwoPanelBase::Init() {
    UIExtension::HideCanvasGroup(partOf(getBtn));
    UIExtension::HideCanvasGroup(partOf(weiChatBtn));
    UIExtension::HideCanvasGroup(addPrt.get());
    if (wex::Transform* e = jinbiEffect.get()) e->gameObject().SetActive(false);
}

void LargeCashTwoPanelBase::OnOpen(LargeHbType type, Action mGetCallBack, Action mWeiChatCallBack,
                                   Action mCloseCallBack) {
    Init();
    OpenType = type;
    openCallBack = std::move(mGetCallBack);
    weiChatCallBack = std::move(mWeiChatCallBack);
    closeCallBack = std::move(mCloseCallBack);
    // Arms Finish. Until the first OnOpen the flag is true, so a tap before it would hide the
    // pop-up and run no action.
    settled_ = false;
    switch (type) {
    case LargeHbType::Weichat:
        UIExtension::ShowCanvasGroup(partOf(weiChatBtn));
        UIExtension::HideCanvasGroup(addPrt.get());
        // Counted on each withdraw opening; the collect form reports nothing here.
        UmengDisMgr::Instance().CountOnNumber(std::string(kWithdrawShown));
        break;
    case LargeHbType::Nomal:
        UIExtension::ShowCanvasGroup(partOf(getBtn));
        UIExtension::ShowCanvasGroup(addPrt.get());
        if (wex::Transform* e = jinbiEffect.get()) e->gameObject().SetActive(true);
        break;
    }
}

void LargeCashTwoPanelBase::Finish(const Action& action, bool fly) {
    // The exchange reads and sets the flag in one step. The first tap gets false back and runs the
    // action; a second gets true, so it hides again without action or coins.
    const bool first = !std::exchange(settled_, true);
    // A copy, because the argument refers to a member that the action itself may replace by
    // calling OnOpen on this pop-up.
    Action run = first ? action : nullptr;
    // Hidden before the action, so an action that opens another pop-up is not hidden with this
    // one; and the action runs even when hiding fails, since it may hand a held win over.
    std::exception_ptr hideError;
    try {
        HideThis();
    } catch (...) {
        hideError = std::current_exception();
    }
    if (run) run();
    if (fly && first) FlyToHud();
    // The hiding error is raised again only now, so the caller still learns of it after the action
    // and the coins have had their turn.
    if (hideError) std::rethrow_exception(hideError);
}

void LargeCashTwoPanelBase::OnGetClick() {
    Finish(openCallBack, true);
}

void LargeCashTwoPanelBase::OnExitClick() {
    Finish(closeCallBack, FliesOnClose());
}

void LargeCashTwoPanelBase::OnWeiChatClick() {
    // This bypasses Finish, so each tap runs the action again and collect or close can still
    // settle the opening afterwards.
    if (weiChatCallBack) weiChatCallBack();
}

void LargeCashTwoPanelBase::FlyToHud() {
    GamePanel* hud = UIManager::Instance().GetBase<GamePanel>();
    if (!hud) return;
    wex::Button* button = hud->largeCashBtn.get();
    // The target is the third child, index 2, so a button with fewer than three children gets no
    // flight.
    if (!button || button->transform().childCount() < 3) return;
    const wex::Vec3 to = button->transform().child(2)->position();
    if (MoneyFly* fly = EnsureFlyer<MoneyFly>())
        fly->Play(kFlyCoins, wex::Vec3{0, 0, 0}, to, [to] {
            wex::log::info("飞达目的地");
            Pool::Instance().SpawnEffect(Pool::Effect_PoolName, Pool::HbEffect2, to, 1, kEffectSeconds);
        });
}

// ---------------------------------------------------------------- the plain variant

void LargeCashTwoPanel::Show() {
    UIBase::Show();
    // The banner goes off first at every level, so below level 2 none stays up from an earlier
    // screen.
    GameADControl::Instance().Banner(false);
    if (adsFromLevelTwo()) GameADControl::Instance().Banner(true);
}

void LargeCashTwoPanel::HideThis() {
    UIManager::Instance().Hide<LargeCashTwoPanel>();
}

void LargeCashTwoPanel::Hide() {
    UIBase::Hide();
    GameADControl::Instance().Banner(false);
}

// ---------------------------------------------------------------- variant B

void LargeCashTwoPanelB::Show() {
    UIBase::Show();
    GameADControl& ads = GameADControl::Instance();
    ads.Banner(false);
    if (!adsFromLevelTwo()) return;
    // Hide repeats this test on the flag to pick which ad to switch off, so the two branches must
    // stay matched.
    if (abIsA())
        ads.Banner(true);
    else
        ads.ShowMsg(true, kFeedAd);
}

void LargeCashTwoPanelB::HideThis() {
    UIManager::Instance().Hide<LargeCashTwoPanelB>();
}

void LargeCashTwoPanelB::Hide() {
    // The cat tasks are called before the base class hides the pop-up.
    if (const auto& cats = EnvelopeLinks::Get().catCanGet)
        cats(true);
    else
        wex::linkNotInstalled("EnvelopeLinks.catCanGet (the cat tasks)");
    UIBase::Hide();
    // The level is not tested again here, so the switch-off is also sent at level 1, where Show
    // started no ad.
    if (abIsA())
        GameADControl::Instance().Banner(false);
    else
        GameADControl::Instance().ShowMsg(false, kFeedAd);
}
