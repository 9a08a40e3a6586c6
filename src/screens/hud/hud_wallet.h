#pragma once
// HudWallet: the balances the HUD shows and the panels it opens that the wallet layer owns. The
// wallet sits above the screens, so it installs these at boot (RedCoin with InstallWalletLinks,
// openWithdrawUI with InstallWalletScreenLinks, the large-cash total and pop-up with
// InstallLargeCash, the piggy bank's balance and pop-up with InstallPiggyBank); until then the counters stay as the template has them and the buttons open
// nothing.
#include <functional>

#include "foundation/core/link_census.h"

#include "platform/core/observable.h"

struct HudWallet {
    // RedWithdrawData.RedCoin: the red-coin balance.
    static inline std::function<wex::ObservableValue<double>*()> RedCoin;
    // LargeCashDataControl.largeCash: the large-cash total in yuan.
    static inline std::function<wex::ObservableValue<float>*()> LargeCash;
    // The large-cash button's pop-up (LargeCashTwoPanelB in its withdraw form).
    static inline std::function<void()> openLargeCash;
    // UIManager.ShowPopUp<WithdrawUI>() then its UpdateUI(): what the HUD's cash button opens.
    static inline std::function<void()> openWithdrawUI;
    // PiggyBankData.pigData.deposit: the piggy bank's pig coins, shown on pigText.
    static inline std::function<int()> pigDeposit;
    // The piggy-bank button: ShowPopUp<PiggyBankUI>() then its OnRefresh().
    static inline std::function<void()> openPiggyBank;

    // Every link above, for the boot census (app/boot_census.h): list a new link here too.
    static void census(wex::LinkCensus& c) {
        WEX_LINK(c, RedCoin);
        WEX_LINK(c, openWithdrawUI);
        WEX_LINK(c, LargeCash);
        WEX_LINK(c, openLargeCash);
        WEX_LINK(c, pigDeposit);
        WEX_LINK(c, openPiggyBank);
    }
};
