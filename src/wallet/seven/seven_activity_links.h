#pragma once
// The activities' side of the seven-day withdraw's and the dividend gem's links. The activities
// sit a layer above the wallet, so the app installs this beside the other links (header only: it
// is compiled where the app includes it, which links both layers).
//   SevenWithdrawLinks::setNormalShowSevenPanel   ShowDailyInfoDataControl.SetNormalShowSevenPanel
//   ShareRedLinks::showRulePanel                  LotteryRulePanel: waits for the wheel's rules pop-up
#include "activities/daily/show_daily_info_data_control.h"
#include "wallet/seven/seven_withdraw_data_mgr.h"

inline void InstallSevenActivityLinks() {
    SevenWithdrawLinks::setNormalShowSevenPanel = [] { ShowDailyInfoDataControl::Instance().SetNormalShowSevenPanel(); };
}
