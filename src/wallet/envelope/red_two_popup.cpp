/*
 * Shows an opened envelope's winnings and carries them through to the close. OnOpen must follow
 * Show: it stores the values, refreshes the panel and starts filling the bar to the share the
 * balance will have with the reward. When the fill ends, FinishFill sets `willShow`, which OnClose
 * later reads to decide on the withdraw panel. The withdraw button and the close callback share
 * GameManager's isCash flag, so the reward is credited by one of them.
 */
#include "wallet/envelope/red_two_popup.h"

#include "bridge/ad_control.h"
#include "bridge/bridge_links.h"
#include "bridge/game_ad_control.h"
#include "foundation/audio/audio_mgr.h"
#include "foundation/pool/pool.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/level/not_built.h"
#include "gameplay/progress/data_manager.h"
#include "platform/core/log.h"
#include "platform/tween/tweens.h"
#include "screens/hud/game_panel.h"
#include "wallet/core/red_withdraw_data.h"
#include "wallet/envelope/envelope_links.h"
#include "wallet/envelope/envelope_texts.h"
#include "wallet/envelope/panel_parts.h"
#include "wallet/fly/coin_fly.h"
#include "wallet/fly/flyer_place.h"
#include "wallet/fly/wallet_hud_links.h"

using envelope_parts::SetShown;
using envelope_parts::SetText;

namespace {

int unlockLevel() {
    return wex::DataManager::Instance().data.UnlockLevel;
}

void wire(const wex::Ref<wex::Button>& button, std::function<void()> fn) {
    if (wex::Button* b = button.get()) b->onClick().addListener(std::move(fn));
}

// Clears GameManager.isCash when the close ends, however it ends.
struct ClearIsCash {
    ~ClearIsCash() { wex::GameManager::Instance().isCash = false; }
};

}  // namespace

void RedTwoPopup::Start() {
    // This button asks for an interstitial before closing once the unlocked level is above 1; the
    // second close button goes straight to OnClose.
    wire(btnClose, [this] {
        if (unlockLevel() > 1) {
            wex::log::info("播放插屏");
            GameADControl::Instance().ShowIntAd(kCloseInterstitial);
        }
        OnClose();
    });
    wire(btnClose2, [this] { OnClose(); });
    wire(btnDouble, [this] { OnDouble(); });
    wire(btnWD, [this] { OnWD(); });
    SetShown(effetTW, false);
    SetShown(txt1, false);
    AudioMgr::Instance().ButtonAddSound(&transform());
}

// Touches just the tutorial and the ads, since this opening's values arrive later with OnOpen.
void RedTwoPopup::Show() {
    UIBase::Show();
    if (const auto& guide = EnvelopeLinks::Get().showGuide)
        guide(9, [] { wex::log::info("完成第9步"); });
    else
        wex::linkNotInstalled("EnvelopeLinks.showGuide (GuideMgr.ShowGuide_9)");
    GameADControl::Instance().Banner(false);
    if (unlockLevel() > 1) GameADControl::Instance().ShowMsg(true, GameADControl::MSGKEY);
}

void RedTwoPopup::OnOpen(float voucher, float add, const std::string& id, Action closeCb, Action doubleCb,
                         bool isAddPig) {
    auto& wallet = RedWithdrawData::Instance();
    IsAddPig = isAddPig;
    wallet.SetFirstBag();
    addValue = voucher;
    // Read while the reward is still uncredited, so this is the share before the envelope.
    startValue = envelope_parts::ShareOfNextTier(envelope_parts::Balance());
    wex::log::info("addValue {} startValue {}", addValue, startValue);
    reward = add;
    adid = id;
    closeCallback = std::move(closeCb);
    doubleCallback = std::move(doubleCb);
    opened_ = true;
    // Must come after the assignments above: the refresh reads the reward, the pig flag and the
    // double callback.
    UpdateUI();
    SetShown(effect, true);
    BridgeLinks::need(BridgeLinks::Get().addSevenTask, "SevenWithdrawDataMgr.AddTaskData")(1, kSevenTaskEnvelopeOpened);
    // Passes the coins of this envelope, which are not in the balance yet; the first pop-up passes
    // 0 here.
    SetText(txtMore, envelope_text::More(wallet.IsCanCash(static_cast<int>(reward)), wallet.LastBagCash()));
}

// Not a pure redraw: each call with `IsAddPig` set credits the pig coins again, so it belongs once
// in an opening. To refresh just the bar, use RfriishFillPro or RfriishFillPro1.
void RedTwoPopup::UpdateUI() {
    if (!doubleCallback) SetShown(btnDouble, false);
    SetText(txtAdd, fmt::format("{}", reward));
    SetText(txtHave, envelope_text::Have(envelope_parts::Balance() / 10000.0f));
    SetShown(pigAdd, IsAddPig);
    if (IsAddPig) {
        auto& links = EnvelopeLinks::Get();
        if (!links.getPigIcon || !links.updatePiggyBank) {
            wex::linkNotInstalled("EnvelopeLinks.getPigIcon / updatePiggyBank (PiggyBankData)");
            SetShown(pigAdd, false);
        } else if (const int pig = links.getPigIcon(); pig <= 0) {
            SetShown(pigAdd, false);
        } else {
            SetText(txtPigAdd, fmt::format("+{}", pig));
            links.updatePiggyBank(pig);
        }
    }
    RfriishFillPro(reward);
}

// `add` is the part not yet in the balance. With a tier of 50, a balance of 480000 and 30000 won,
// the end is 510000 / 500000 = 1.02: the text reads "100%" and the bar fills up.
void RedTwoPopup::RfriishFillPro(float add) {
    const float end = envelope_parts::ShareOfNextTier(envelope_parts::Balance() + add);
    SetText(txtPro, envelope_text::Percent(end));
    // The old fill is dropped and `willShow` reset first, so an earlier opening's result cannot
    // carry over. If the template has no bar, `willShow` stays false and closing opens no withdraw
    // panel.
    fill_.kill();
    willShow = false;
    wex::Image* bar = imgPro.get();
    if (!bar) return;
    fill_ = wex::tween::fill(*bar, end, kFillSeconds)
                .setEase(wex::Ease::Linear)
                .onComplete([self = wex::Ref<RedTwoPopup>(this)] {
                    if (self) self->FinishFill();
                });
}

// Judges the bar as it stands, so it must run after the fill has reached its end value.
void RedTwoPopup::FinishFill() {
    willShow = imgPro && imgPro->fillAmount() >= 1.0f;
    SetShown(imgCan, willShow);
    SetShown(imgCan2, willShow);
}

// Leaves `willShow` and the two can-withdraw images as they were, because this fill has no
// completion handler.
void RedTwoPopup::RfriishFillPro1() {
    const float end = envelope_parts::ShareOfNextTier(envelope_parts::Balance());
    SetText(txtPro, envelope_text::Percent(end));
    fill_.kill();
    if (wex::Image* bar = imgPro.get()) fill_ = wex::tween::fill(*bar, end, kFillSeconds).setEase(wex::Ease::Linear);
}

void RedTwoPopup::ShowTransonsObj() {
    // Adds 0 because OnWD has already put the reward into the balance; adding it again would count
    // it twice.
    RfriishFillPro(0);
}

void RedTwoPopup::OnWD() {
    auto& gm = wex::GameManager::Instance();
    // The flag makes a second press open the panel without paying again, and tells the close
    // callback that the reward is already credited. The credit stands even if the panel's link is
    // not installed.
    if (!gm.isCash) {
        RedWithdrawData::Instance().UpdateRedIcon(static_cast<int>(reward));
        gm.isCash = true;
    }
    const auto& show = EnvelopeLinks::Get().showWithdrawUI;
    if (!show) {
        wex::linkNotInstalled("EnvelopeLinks.showWithdrawUI (WithdrawUI)");
        return;
    }
    show(true, [self = wex::Ref<RedTwoPopup>(this)] {
        if (self) self->ShowTransonsObj();
    });
}

void RedTwoPopup::OnClose() {
    if (!opened_) {
        // A second close of one opening (or one without an opening) must not pay or fly again.
        UIManager::Instance().Hide<RedTwoPopup>();
        return;
    }
    // Cleared before any callback runs, so a callback that closes this pop-up again lands in the
    // branch above.
    opened_ = false;
    // A close during the fill acts on this opening's bar, not on what the previous one left.
    if (fill_.isActive()) fill_.complete();
    if (const auto& canGet = EnvelopeLinks::Get().catCanGet)
        canGet(true);
    else
        wex::linkNotInstalled("EnvelopeLinks.catCanGet (CatManager.CanGet)");
    // The pop-up is hidden before its close callback, which may show the next screen.
    UIManager::Instance().Hide<RedTwoPopup>();
    GameADControl::Instance().ShowMsg(false, GameADControl::MSGKEY);
    {
        // The inner scope ends right after the callback, so isCash is already false when the coins
        // fly and the withdraw panel opens.
        ClearIsCash clear;
        if (closeCallback) closeCallback();
    }
    if (UIManager::Instance().GetBase<GamePanel>()) FlyToHud();
    if (willShow) {
        const auto& show = EnvelopeLinks::Get().showWithdrawUI;
        if (show)
            show(false, nullptr);
        else
            wex::linkNotInstalled("EnvelopeLinks.showWithdrawUI (WithdrawUI)");
    }
}

// The coins start from the second close button's position. The two flights are independent: a null
// target for one skips that flight and leaves the other.
void RedTwoPopup::FlyToHud() {
    if (!btnClose2) return;
    const wex::Vec3 from = btnClose2->transform().position();
    auto& links = WalletHudLinks::Get();
    if (!links.cashTarget || !links.piggyBankBtn) {
        wex::linkNotInstalled("WalletHudLinks.cashTarget / piggyBankBtn (the HUD's balances)");
        return;
    }
    if (wex::Transform* cash = links.cashTarget(); cash) {
        const wex::Vec3 to = cash->position();
        // The target position is captured by value, so the arrival effect does not depend on the
        // HUD object still existing when the coins land.
        if (RedFly* fly = EnsureFlyer<RedFly>())
            fly->Play(kFlySprites, from, to, [to] {
            wex::log::info("飞达目的地");
            Pool::Instance().SpawnEffect(Pool::Effect_PoolName, Pool::HbEffect, to, 1, kEffectSeconds);
        });
    }
    if (wex::Transform* pig = links.piggyBankBtn(); pig)
        if (PigFly* fly = EnsureFlyer<PigFly>())
            fly->Play(kFlySprites, from, pig->position(), [] { wex::log::info("飞达目的地"); });
}

// Whatever doubling means is left to the callback; here it runs when the video completes, provided
// the pop-up still exists.
void RedTwoPopup::OnDouble() {
    AdControl::Instance().ShowRwAd(adid, [self = wex::Ref<RedTwoPopup>(this)] {
        if (self && self->doubleCallback) self->doubleCallback();
    });
}
