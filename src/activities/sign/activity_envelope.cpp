/*
 * Draws one envelope amount from the wallet and hands it to the pop-up, leaving the credit to the
 * closing callback.
 */
#include "activities/sign/activity_envelope.h"

#include <cmath>

#include "foundation/core/xdebug.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/level/game_manager.h"
#include "platform/scene/game_object.h"
#include "wallet/core/red_withdraw_data.h"
#include "wallet/envelope/red_two_popup.h"

namespace activities {

void PayActivityEnvelope() {
    RedWithdrawData& wallet = RedWithdrawData::Instance();
    const int amount = wallet.GetRedIcon();
    // An amount of 2500 against a tier of 1 fills 0.25 of the bar.
    float voucher = static_cast<float>(amount) / (wallet.NowCanCash() * 10000.0f);
    if (!std::isfinite(voucher)) voucher = 0;  // no tier left to withdraw: the bar shows nothing
    RedTwoPopup& pop = UIManager::Instance().ShowPopUp<RedTwoPopup>("");
    wex::Ref<RedTwoPopup> ref(&pop);
    // The amount is captured by value, so what is credited equals what was shown; isCash is read
    // only at closing, after the player has chosen.
    pop.OnOpen(voucher, static_cast<float>(amount), RedTwoPopup::kDoubleId, [ref, amount] {
        if (ref && ref->effect) ref->effect->gameObject().SetActive(false);
        XDebug::Log("关闭红包二级界面");
        if (!wex::GameManager::Instance().isCash) RedWithdrawData::Instance().UpdateRedIcon(amount);
    }, nullptr, true);
}

}  // namespace activities
