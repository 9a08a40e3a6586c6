// The rewards of a sign-in day, by the day's kind.
#include <string>

#include "activities/sign/activity_envelope.h"
#include "activities/sign/lottery_award_panel.h"
#include "activities/sign/sign_data_control.h"
#include "foundation/core/xdebug.h"
#include "foundation/ui/show_public_tip.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/level/not_built.h"
#include "platform/time/timer_service.h"
#include "wallet/envelope/envelope_links.h"
#include "wallet/withdraw/withdraw_result.h"
#include "wallet/withdraw/withdraw_succeed_ui.h"

namespace {

// Puts the same text in front of the player and in the log, so a withdrawal's outcome can be
// traced later.
void toast(const std::string& text) {
    ShowPublicTip::Instance().Show(text);
    XDebug::Log(text);
}

// The link is a callable that may be unset, so it is tested before the call. When it is unset the
// missing link is reported and no coins are added here.
void payPigCoins(int n) {
    if (EnvelopeLinks::Get().updatePiggyBank)
        EnvelopeLinks::Get().updatePiggyBank(n);
    else
        wex::linkNotInstalled("EnvelopeLinks.updatePiggyBank (PiggyBankData.UpdatePiggyBank, a sign-in day's pig coins)");
}

// The award pop-up of a pig-coin day: whichever button closes it pays the day's coins, once.
void showPigCoins(SignDataControl& sign) {
    UIManager::Instance().ShowPopUp<LotteryAwardPanel>([&sign](LotteryAwardPanel& panel) {
        // Read once and captured by value, so the amount shown is the amount paid even if
        // PigCoins() changes while the panel is open.
        const int n = sign.PigCoins();
        panel.mtype = AawardPanelType::Sign;
        panel.SetIcon(-1);
        panel.SetDir(n);
        wex::Ref<LotteryAwardPanel> ref(&panel);
        // `pay` is copied into both button handlers. The shared flag makes the copies agree; a
        // plain captured bool would let each button pay once.
        auto paid = std::make_shared<bool>(false);
        auto pay = [ref, paid, n] {
            // Hiding comes before the flag test, so a repeated press still closes the panel. The
            // flag is set before the payment, so a call that comes back in here cannot pay twice.
            if (ref) UIManager::Instance().Hide<LotteryAwardPanel>();
            if (*paid) return;
            *paid = true;
            payPigCoins(n);
        };
        panel.AddListenToBtn(pay, [pay] {
            pay();
            XDebug::Log("添加金猪币");
        });
    });
}

}  // namespace

void SignDataControl::OnCashResult(const std::string& result) {
    switch (ClassifyWithdrawResult(result)) {
        case WithdrawOutcome::Paid:
        case WithdrawOutcome::UnderReview: {
            toast("提现成功，请留意微信信息！");
            auto& dialog = UIManager::Instance().ShowPopUp<WithdrawSucceedUI>("");
            // A payment under review gets the same toast and pop-up as a paid one, and differs
            // just in which OnShow variant fills the dialog.
            if (ClassifyWithdrawResult(result) == WithdrawOutcome::UnderReview)
                dialog.OnShow2(kCashAmount);
            else
                dialog.OnShow(kCashAmount);
            return;
        }
        case WithdrawOutcome::AlreadyUsed: toast("该额度只能提现1次!"); return;
        case WithdrawOutcome::TooFrequent: toast("提现过于频繁，请稍后再试！"); return;
        case WithdrawOutcome::LoginInstead:
        case WithdrawOutcome::Failed: toast("提现失败！"); return;
    }
}

void SignDataControl::payReward(AwardType mtype) {
    switch (mtype) {
        case AwardType::cash:
            // The result arrives through the callback, so the log line below records that the
            // withdrawal was requested, not that it succeeded.
            Withdraw(kCashKey, [](const std::string& result) { OnCashResult(result); });
            XDebug::Log("奖励现金");
            return;
        case AwardType::pigCash:
            XDebug::Log("奖励金猪");
            showPigCoins(*this);
            return;
        case AwardType::hb:
            // The envelope is handed to the timer service with zero delay instead of being paid
            // inside this call.
            wex::timers().after(0, [] { activities::PayActivityEnvelope(); });
            XDebug::Log("奖励红包");
            return;
    }
    // Reached just for a value outside the three cases, since each of them returns. The number is
    // logged to identify it.
    XDebug::LogWarning("签到奖励类型" + std::to_string(static_cast<int>(mtype)) + "没有奖励");
}
