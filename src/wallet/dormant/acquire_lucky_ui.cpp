/*
 * Wires the button and starts the spin in Start, keeping the tween handle so that OnGo can end it.
 */
#include "wallet/dormant/acquire_lucky_ui.h"

#include "foundation/ui/ui_manager.h"
#include "platform/core/format.h"
#include "platform/tween/tweens.h"

void AcquireLuckyUI::Start() {
    if (auto* b = btnGo.get()) b->onClick().addListener([this] { OnGo(); });
    // Relative, so the turn is added to the effect's starting angle; linear, so the speed stays
    // even from one loop to the next.
    if (auto* e = effet.get())
        tween = wex::tween::localRotate(*e, kSpinDegrees, kSpinSeconds)
                    .setRelative()
                    .setEase(wex::Ease::Linear)
                    .setLoops(-1);
}

void AcquireLuckyUI::OnShow(float reward) {
    if (auto* t = txtGet.get()) t->setText(wex::defaultText(reward) + "元<size=30>提现机会</size>");
}

void AcquireLuckyUI::OnGo() {
    UIManager::Instance().Hide<AcquireLuckyUI>();
    tween.kill();
}
