// The panels of the wallet's piggy bank and seven-day withdraw that the daily pop-ups open.
#include <utility>

#include "activities/daily/show_daily_info_data_control.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/level/not_built.h"
#include "wallet/seven/seven_withdraw_panel.h"

namespace daily_openers {

void OpenPiggyBank(std::function<void()> callBack) {
    (void)callBack;
    wex::notBuiltYet("PiggyBankUI (the daily piggy-bank pop-up: ShowPopUp, OnRefresh, callBack)");
}

void OpenSevenWithdrawPanel() { UIManager::Instance().ShowPopUp<SevenWithdrawPanel>(""); }

}  // namespace daily_openers
