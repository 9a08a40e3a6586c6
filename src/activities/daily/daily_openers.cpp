// The panels of the wallet's piggy bank and seven-day withdraw that the daily pop-ups open.
#include <utility>

#include "activities/daily/show_daily_info_data_control.h"
#include "gameplay/level/not_built.h"

namespace daily_openers {

void OpenPiggyBank(std::function<void()> callBack) {
    (void)callBack;
    wex::notBuiltYet("PiggyBankUI (the daily piggy-bank pop-up: ShowPopUp, OnRefresh, callBack)");
}

void OpenSevenWithdrawPanel() { wex::notBuiltYet("SevenWithdrawPanel (the daily seven-day withdraw pop-up)"); }

}  // namespace daily_openers
