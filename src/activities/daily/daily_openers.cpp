// The panels of the wallet's piggy bank and seven-day withdraw that the daily pop-ups open.
#include <utility>

#include "activities/daily/show_daily_info_data_control.h"
#include "foundation/ui/ui_manager.h"
#include "wallet/piggy/piggy_bank_ui.h"
#include "wallet/seven/seven_withdraw_panel.h"

namespace daily_openers {

void OpenPiggyBank(std::function<void()> callBack) {
    UIManager::Instance().ShowPopUp<PiggyBankUI>("").OnRefresh();
    if (auto* pig = UIManager::Instance().GetBase<PiggyBankUI>()) pig->callBack = std::move(callBack);
}

void OpenSevenWithdrawPanel() { UIManager::Instance().ShowPopUp<SevenWithdrawPanel>(""); }

}  // namespace daily_openers
