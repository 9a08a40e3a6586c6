/*
 * Shows the second envelope pop-up and settles its payout in one close callback: mark as paid, run
 * beforeCredit, credit the coins, hide the pop-up's effect, run afterClose. Sources pass in their
 * own steps as callbacks, so the rule of a single payout is kept here for them.
 */
#include "wallet/sources/source_envelope.h"

#include <cmath>
#include <memory>
#include <utility>

#include "foundation/ui/ui_manager.h"
#include "gameplay/level/game_manager.h"
#include "wallet/core/red_withdraw_data.h"
#include "wallet/envelope/open_red_popup3.h"
#include "wallet/envelope/red_two_popup.h"

namespace source_envelope {

float ShareOfTier(int reward) {
    // For a tier of 0.5 the divisor is 5000, so 1000 coins give a share of 0.2. A tier of 0 gives
    // infinity, or NaN for 0 coins, and the next line turns both into 0.
    const float share = static_cast<float>(reward) / (RedWithdrawData::Instance().NowCanCash() * 10000.0f);
    return std::isfinite(share) ? share : 0.0f;
}

void Step2(int reward, const std::string& id, std::function<void()> afterClose, std::function<void()> beforeCredit,
           std::optional<float> share) {
    UIManager& ui = UIManager::Instance();
    RedTwoPopup& second = ui.ShowPopUp<RedTwoPopup>("");
    wex::Ref<RedTwoPopup> secondRef(&second);
    // The flag sits behind a shared pointer so that copies of the callback see the same value; a
    // flag held by value would let each copy pay once.
    auto paid = std::make_shared<bool>(false);
    second.OnOpen(share ? *share : ShareOfTier(reward), static_cast<float>(reward), id,
                  [secondRef, reward, paid, afterClose = std::move(afterClose), beforeCredit = std::move(beforeCredit)] {
                      // One envelope, one payout, whatever the pop-up's buttons do.
                      if (std::exchange(*paid, true)) return;
                      if (beforeCredit) beforeCredit();
                      if (!wex::GameManager::Instance().isCash) RedWithdrawData::Instance().UpdateRedIcon(reward);
                      if (RedTwoPopup* pop = secondRef.get())
                          if (wex::Transform* effect = pop->effect.get()) effect->gameObject().SetActive(false);
                      // Runs even when isCash skipped the credit, so a source can still restart
                      // its timer or bring its envelope back.
                      if (afterClose) afterClose();
                  },
                  nullptr, true);
    if (OpenRedPopup3* first = ui.GetBase<OpenRedPopup3>()) first->HideTransObj();
}

}  // namespace source_envelope
