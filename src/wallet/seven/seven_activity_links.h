#pragma once
// The activities' side of the seven-day withdraw's and the dividend gem's links. The activities
// sit a layer above the wallet, so the app installs this beside the other links (header only: it
// is compiled where the app includes it, which links both layers).
//   SevenWithdrawLinks::setNormalShowSevenPanel   ShowDailyInfoDataControl.SetNormalShowSevenPanel
//   ShareRedLinks::showRulePanel                  LotteryRulePanel, the wheel's rules pop-up, with the gem's text
#include "activities/daily/show_daily_info_data_control.h"
#include "activities/lottery/lottery_tip_panels.h"
#include "foundation/ui/ui_manager.h"
#include "wallet/seven/seven_withdraw_data_mgr.h"
#include "wallet/sharered/share_red_panel.h"

inline void InstallSevenActivityLinks() {
    SevenWithdrawLinks::setNormalShowSevenPanel = [] { ShowDailyInfoDataControl::Instance().SetNormalShowSevenPanel(); };
    ShareRedLinks::showRulePanel = [](const std::string& text) {
        UIManager::Instance().ShowPopUp<LotteryRulePanel>(
            [text](LotteryRulePanel& p) {
                p.SetDir(text);
                auto hide = [] { UIManager::Instance().Hide<LotteryRulePanel>(); };
                p.AddListenToBtn(hide, hide);
            },
            "");
    };
}
