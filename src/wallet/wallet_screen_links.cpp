#include "wallet/wallet_screen_links.h"

#include <utility>

#include "foundation/ui/ui_manager.h"
#include "screens/hud/game_panel.h"
#include "screens/hud/hud_wallet.h"
#include "wallet/envelope/envelope_links.h"
#include "wallet/fly/wallet_hud_links.h"
#include "wallet/withdraw/withdraw_ui.h"

namespace {

void openWithdrawUI(bool refresh, std::function<void()> onClose) {
    WithdrawUI& panel = UIManager::Instance().ShowPopUp<WithdrawUI>();
    // Set after the show: a close callback is run once and cleared by the panel's close.
    panel.closeCallBack = std::move(onClose);
    if (refresh) panel.UpdateUI();
}

GamePanel* hud() {
    return UIManager::Instance().GetBase<GamePanel>();
}

wex::Transform* buttonOf(wex::Ref<wex::Button> GamePanel::*field) {
    GamePanel* panel = hud();
    wex::Button* b = panel ? (panel->*field).get() : nullptr;
    return b ? &b->transform() : nullptr;
}

}  // namespace

void InstallWalletScreenLinks() {
    HudWallet::openWithdrawUI = [] { openWithdrawUI(true, nullptr); };
    EnvelopeLinks::Get().showWithdrawUI = openWithdrawUI;

    auto& links = WalletHudLinks::Get();
    // The red coins land on the third child of the cash button's parent (the coin of the counter).
    links.cashTarget = []() -> wex::Transform* {
        wex::Transform* cash = buttonOf(&GamePanel::cashBtn);
        wex::Transform* row = cash ? cash->parent() : nullptr;
        return row && row->childCount() > 2 ? row->child(2) : nullptr;
    };
    links.piggyBankBtn = [] { return buttonOf(&GamePanel::pigBtn); };
    links.largeCashBtn = [] { return buttonOf(&GamePanel::largeCashBtn); };
}
