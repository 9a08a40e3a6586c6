#pragma once
// WalletHudLinks: what the wallet's flights and pop-ups need of parts built elsewhere: the HUD's
// balance widgets (their fields live with the HUD's balances) and the large-cash meter. Each
// owner installs its part when it starts. A use of a missing link is logged once as not built
// yet and the action that needed it is skipped: nothing lands on, or credits, a part that is not
// there.
#include <functional>

#include "foundation/core/link_census.h"

#include "platform/scene/transform.h"

struct WalletHudLinks {
    static WalletHudLinks& Get();
    static void Reset();

    // The HUD (GamePanel): the landing spot of the red coins (the third child of the cash
    // button's parent), the piggy-bank button, and the large-cash button `largeCashBtn`.
    // Each may answer null while the HUD has no such widget.
    std::function<wex::Transform*()> cashTarget;
    std::function<wex::Transform*()> piggyBankBtn;
    std::function<wex::Transform*()> largeCashBtn;

    // LargeCashDataControl: the large-cash total `totalNum` in yuan, and adding to it with
    // the new total published through `largeCash` (not saved).
    std::function<float()> largeCashTotal;
    std::function<void(float)> addLargeCash;

    // Every link above, for the boot census (app/boot_census.h): list a new link here too.
    void census(wex::LinkCensus& c) const {
        WEX_LINK(c, cashTarget);
        WEX_LINK(c, piggyBankBtn);
        WEX_LINK(c, largeCashBtn);
        WEX_LINK(c, largeCashTotal);
        WEX_LINK(c, addLargeCash);
    }
};
