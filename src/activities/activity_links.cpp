/*
 * Fills the function slots of two link tables with lambdas that hold no manager state, then runs
 * the collectable and order installers.
 */
#include "activities/activity_links.h"

#include "activities/collectable_links.h"
#include "activities/daily/show_daily_info_data_control.h"
#include "activities/lottery/lottery_data_manger.h"
#include "activities/lottery/order_links.h"
#include "bridge/bridge_links.h"
#include "foundation/config/config_mgr_links.h"

void InstallActivityLinks() {
    // Returns a pointer because a lambda with a deduced return type would drop the reference and
    // return the manager by value, so setters would act on a temporary copy.
    auto lottery = [] { return &LotteryDataManger::Instance(); };
    BridgeLinks::Get().addLotteryFill = [lottery](float share) { lottery()->AddFillPro(share); };

    auto& cfg = ConfigMgrLinks::Get();
    cfg.lotteryCashNum = [lottery] { return lottery()->mdata.cashNum; };
    cfg.lotteryEcpm = [lottery] { return lottery()->mdata.loteryEcpm; };
    cfg.lotteryFillPro = [lottery] { return lottery()->mdata.fillPro; };
    cfg.setLoteryEcpm = [lottery](float ecpm) { lottery()->SetLoteryEcpm(ecpm); };
    cfg.setDailyVedio = [](int n) { ShowDailyInfoDataControl::Instance().SetDailyVedio(n); };
    cfg.setDailyFirstEcpm = [](float e) { ShowDailyInfoDataControl::Instance().SetDailyFirstEcpm(e); };
    wex::InstallCollectableLinks();
    InstallOrderLinks();
}
