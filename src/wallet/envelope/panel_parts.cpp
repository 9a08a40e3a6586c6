/*
 * Reads the balance from the wallet and scales it to the next tier, for both pop-ups.
 */
#include "wallet/envelope/panel_parts.h"

#include "wallet/core/red_withdraw_data.h"

namespace envelope_parts {

float Balance() {
    return static_cast<float>(RedWithdrawData::Instance().redData.redIcon);
}

float ShareOfNextTier(float coins) {
    // With a tier of 50, 250000 coins give 250000 / 500000 = 0.5. The result is not capped at 1.
    return coins / (RedWithdrawData::Instance().NowCanCash() * 10000.0f);
}

}  // namespace envelope_parts
