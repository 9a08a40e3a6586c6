#include "wallet/fly/money_fly.h"

#include "foundation/config/config_tables.h"
#include "foundation/pool/pool.h"
#include "gameplay/level/not_built.h"
#include "wallet/fly/wallet_hud_links.h"

MoneyFly::MoneyFly() : ee(wex::MakeConfigStore()) {
    ee.Load();
    flyDATA = ee.GetList<wex::Fly>();
}

float MoneyFly::GetMoney() const {
    const auto& total = WalletHudLinks::Get().largeCashTotal;
    if (!total) {
        wex::linkNotInstalled("WalletHudLinks.largeCashTotal (LargeCashDataControl.totalNum)");
        return kFallbackMoney;
    }
    return GetMoney(total());
}

float MoneyFly::GetMoney(float totalNum) const {
    for (const auto& row : flyDATA)
        if (row->Max() > totalNum) return row->AD();
    return kFallbackMoney;
}

void MoneyFly::PropPlay(int m, wex::Vec3 startPoint, wex::Vec3 endPoint, Callback) {
    Launch(m, startPoint, endPoint, [self = wex::Ref<MoneyFly>(this), m] {
        if (self) self->PropArrive(m);
    });
}

void MoneyFly::PropArrive(int m) {
    auto& links = WalletHudLinks::Get();
    wex::Transform* button = links.largeCashBtn ? links.largeCashBtn() : nullptr;
    if (!links.largeCashBtn)
        wex::linkNotInstalled("WalletHudLinks.largeCashBtn (the HUD's large-cash button)");
    else if (button && button->childCount() > 2)
        Pool::Instance().SpawnEffect(Pool::Effect_PoolName, Pool::HbEffect2, button->child(2)->position(), 1,
                                     kEffectSeconds);
    if (!links.addLargeCash) {
        wex::linkNotInstalled("WalletHudLinks.addLargeCash (the large-cash meter)");
        return;
    }
    links.addLargeCash(GetMoney() / static_cast<float>(m));
}
