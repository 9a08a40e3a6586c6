/*
 * Fills the function slots through which the bridge, the configuration manager and the HUD read
 * and change the wallet, then hooks up the history listeners and the envelope components. Storing
 * the lambdas does not touch the wallet instance; each looks it up when called.
 */
#include "wallet/wallet_links.h"

#include "bridge/bridge_links.h"
#include "foundation/config/config_mgr_links.h"
#include "gameplay/level/not_built.h"
#include "screens/hud/hud_wallet.h"
#include "wallet/core/red_withdraw_data.h"
#include "wallet/envelope/wallet_components.h"
#include "wallet/seven/seven_withdraw_data_mgr.h"

void InstallWalletLinks() {
    // Captures nothing, so the links can hold copies of it with no lifetime to watch.
    auto wallet = [] { return &RedWithdrawData::Instance(); };
    auto& bridge = BridgeLinks::Get();
    bridge.getRedIcon = [wallet] { return wallet()->GetRedIcon(); };
    bridge.nowCanCash = [wallet] { return wallet()->NowCanCash(); };
    bridge.updateRedIcon = [wallet](int add) { wallet()->UpdateRedIcon(add); };
    bridge.setFirstLoging = [wallet](bool v) { wallet()->isFirstLoging = v; };
    bridge.addSevenTask = [](int value, int kind) { SevenWithdrawDataMgr::Instance().AddTaskData(value, kind); };

    auto& cfg = ConfigMgrLinks::Get();
    cfg.isFirstBag = [wallet] { return wallet()->redData.isFirstBag; };
    cfg.totalRedIcon = [wallet] { return wallet()->redData.totalredIcon; };
    cfg.todayWithdrawRmb = [wallet] { return wallet()->redDayData.todayWithdrawRmb; };

    // Hands out the address of the wallet's own member, not a copy, so the HUD works on the live
    // object.
    HudWallet::RedCoin = [wallet] { return &wallet()->RedCoin; };
    RedWithdrawData::ListenToHistory();
    registerWalletComponents();
    InstallEnvelopeLinks();
}
