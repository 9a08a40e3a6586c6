#pragma once
// HudWallet: the balances the HUD shows that the wallet layer owns. The wallet sits above the
// screens, so it installs these when it installs its links (InstallWalletLinks); until then the
// counters stay as the template has them.
#include <functional>

#include "platform/core/observable.h"

struct HudWallet {
    // RedWithdrawData.RedCoin: the red-coin balance.
    static inline std::function<wex::ObservableValue<double>*()> RedCoin;
};
