/*
 * Shows the amount and keeps the opener's action for the close button.
 */
#include "wallet/dormant/miss_withdraw_ui.h"

#include "foundation/ui/ui_manager.h"

void MissWithdrawUI::Start() {
    if (auto* b = btnClose.get()) b->onClick().addListener([this] { OnClose(); });
}

void MissWithdrawUI::OnShow(int reward, std::function<void()> Onsure) {
    sure = std::move(Onsure);
    if (auto* t = txtComfort.get()) t->setText("+" + std::to_string(reward));
}

void MissWithdrawUI::OnClose() {
    // Runs while the pop-up is still showing, and stays set until the next OnShow replaces it.
    if (sure) sure();
    UIManager::Instance().Hide<MissWithdrawUI>();
}
