/*
 * Turns a result text into one outcome by testing from top to bottom, with the first match
 * winning.
 */
#include "wallet/withdraw/withdraw_result.h"

WithdrawOutcome ClassifyWithdrawResult(std::string_view v) {
    auto has = [v](std::string_view code) { return v.find(code) != std::string_view::npos; };
    // Compares the whole text, because "213" and "214" also contain a 1.
    if (v == "1") return WithdrawOutcome::Paid;
    if (has("213")) return WithdrawOutcome::UnderReview;
    if (has("402") || has("209")) return WithdrawOutcome::AlreadyUsed;
    if (has("214")) return WithdrawOutcome::TooFrequent;
    if (v.empty()) return WithdrawOutcome::LoginInstead;
    return WithdrawOutcome::Failed;
}
