#pragma once
// HudWallet: the balances the HUD shows that the wallet layer owns. The wallet sits above the
// screens, so it installs these when it installs its links (InstallWalletLinks, InstallLargeCash); until then the
// counters stay as the template has them.
#include <functional>

#include "platform/core/observable.h"

struct HudWallet {
    // RedWithdrawData.RedCoin: the red-coin balance.
    static inline std::function<wex::ObservableValue<double>*()> RedCoin;
    // LargeCashDataControl.largeCash: the large-cash total in yuan.
    static inline std::function<wex::ObservableValue<float>*()> LargeCash;
    // The large-cash button's pop-up (LargeCashTwoPanelB in its withdraw form).
    static inline std::function<void()> openLargeCash;
};
