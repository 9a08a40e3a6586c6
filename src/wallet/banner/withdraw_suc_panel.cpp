/*
 * Plays the banner as a chain of callbacks: slide in, hold, slide out, then hide and ask the
 * manager for the next invented banner. The static isShow flag marks a running chain and turns
 * further shows away. The panel keeps the current tween and timer in move_ and hold_, and the text
 * is set separately through RefrishUi.
 */
#include "wallet/banner/withdraw_suc_panel.h"

#include "foundation/core/xdebug.h"
#include "foundation/ui/ui_manager.h"
#include "platform/core/format.h"
#include "platform/tween/tweens.h"
#include "wallet/banner/withdraw_suc_manger.h"

std::string WithdrawSucPanel::BannerText(const std::string& name, float money, float total) {
    return "恭喜玩家<color=#5E66BC>" + name + "</color>成功提现到账<color=#FF2F00>" + wex::defaultText(money) +
           "元</color>\n已累计提现<color=#FF2F00>" + wex::defaultText(total) + "元</color>";
}

void WithdrawSucPanel::Show() {
    // Leaves before UIBase::Show as well, so a repeated show has no effect on the running banner.
    if (isShow) return;
    slide();
    UIBase::Show();
}

void WithdrawSucPanel::Hide() { UIBase::Hide(); }

void WithdrawSucPanel::slide() {
    isShow = true;
    wex::RectTransform* body = p.get();
    if (!body) {
        // Without a body there is nothing to slide; the banner still goes away and the chain goes on.
        hold_ = wex::timers().after(kHold, [this] {
            isShow = false;
            UIManager::Instance().Hide<WithdrawSucPanel>();
            WithdrawSucManger::Instance().ShowSucPanel();
        }, wex::Lifeline(this));
        return;
    }
    // Puts the body back at the start, wherever an earlier slide left it.
    body->setAnchoredPosition({initPos.x, initPos.y});
    move_ = wex::tween::anchorPos(*body, {targetPos.x, targetPos.y}, kSlideIn).setEase(wex::Ease::OutBack).onComplete([this] {
        // The hold starts only when the slide-in has completed, so its 3 s come on top of the 0.5
        // s.
        hold_ = wex::timers().after(kHold, [this] {
            // Looked up again because the body may have been destroyed during the hold.
            wex::RectTransform* b = p.get();
            if (!b) return;
            move_ = wex::tween::anchorPos(*b, {initPos.x, initPos.y}, kSlideOut).setEase(wex::Ease::Linear).onComplete([] {
                // Cleared before the next banner is armed, so that its Show is not turned away as
                // a repeat.
                isShow = false;
                UIManager::Instance().Hide<WithdrawSucPanel>();
                WithdrawSucManger::Instance().ShowSucPanel();
            });
        }, wex::Lifeline(this));
    });
}

void WithdrawSucPanel::RefrishUi(const std::optional<std::string>& mIcon, const std::string& mWeiChatName,
                                 float randomMoney, float totalMoney) {
    if (mIcon) {
        XDebug::Log("MMMmIcon" + *mIcon);
        if (auto* img = icon.get()) img->setSprite(*mIcon);
    }
    if (auto* t = dir.get()) t->setText(BannerText(mWeiChatName, randomMoney, totalMoney));
}

void WithdrawSucPanel::OnDestroy() {
    isShow = false;
    UIBase::OnDestroy();
}
