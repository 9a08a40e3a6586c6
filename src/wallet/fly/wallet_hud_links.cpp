#include "wallet/fly/wallet_hud_links.h"

WalletHudLinks& WalletHudLinks::Get() {
    static WalletHudLinks links;
    return links;
}

void WalletHudLinks::Reset() {
    Get() = WalletHudLinks{};
}
