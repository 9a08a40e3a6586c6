/*
 * Shows the offer and keeps the opener's two actions until a button is pressed; both buttons end
 * in OnNo, which hides the pop-up.
 */
#include "wallet/dormant/replace_ui.h"

#include "foundation/ui/ui_manager.h"
#include "platform/core/format.h"

std::string ReplaceUI::ShowText(float reward) {
    return "恭喜抽中<color=#ffbc1c>" + wex::defaultText(reward) + "元</color>限时提现！\n" +
           "是否需要<color=#ffbc1c>替换</color>当前限时提现？";
}

void ReplaceUI::Start() {
    if (auto* b = btnSure.get()) b->onClick().addListener([this] { OnSure(); });
    if (auto* b = btnNo.get()) b->onClick().addListener([this] { OnNo(); });
}

void ReplaceUI::OnShwo(float reward, Action action, Action no) {
    Sure = std::move(action);
    No = std::move(no);
    if (auto* t = txtShow.get()) t->setText(ShowText(reward));
}

void ReplaceUI::OnSure() {
    if (Sure) Sure();
    // The action given as `no` must therefore suit a confirmation too, for example as general
    // closing work.
    OnNo();
}

void ReplaceUI::OnNo() {
    if (No) No();
    UIManager::Instance().Hide<ReplaceUI>();
}
