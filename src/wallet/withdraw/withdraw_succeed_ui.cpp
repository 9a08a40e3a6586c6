/*
 * Fills the dialog's texts and wires its buttons; both close buttons go through the same hide, and
 * only the first may follow it with an interstitial.
 */
#include "wallet/withdraw/withdraw_succeed_ui.h"

#include "bridge/game_ad_control.h"
#include "foundation/config/config_mgr.h"
#include "foundation/ui/ui_manager.h"

void WithdrawSucceedUI::Start() {
    if (auto* b = btnClose1.get())
        b->onClick().addListener([] {
            close();
            // The limit is exclusive: an eCPM of 99 asks for the ad, 100 does not.
            if (ConfigMgr::Instance().ecpm < 100) GameADControl::Instance().ShowIntAd(kInterstitial);
        });
    if (auto* b = btnClose2.get()) b->onClick().addListener([] { close(); });
    if (auto* b = btnIcon.get()) b->onClick().addListener([] {});
}

void WithdrawSucceedUI::close() { UIManager::Instance().Hide<WithdrawSucceedUI>(); }

void WithdrawSucceedUI::OnShow(const std::string& str) {
    if (auto* t = txtReward.get()) t->setText(str);
}

void WithdrawSucceedUI::OnShow2(const std::string& str) {
    if (auto* t = txtState.get()) t->setText("商家转账审核中");
    if (auto* t = txtReward.get()) t->setText(str + "(审核中)");
}
