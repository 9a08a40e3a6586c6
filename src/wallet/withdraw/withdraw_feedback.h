#pragma once
// WithdrawFeedback: the shared withdraw call. It sends a tier's server key through the chat-app
// account and, when the result text arrives, tells the player, books the withdrawal through the
// caller's booking action and reports success or not:
//
//   WithdrawFeedback::Instance().Withdraw(0.3f, key,
//       [](const std::string& key, float rmb, int state) { RedWithdrawData::Instance().OnVoucherWD(key, rmb, state); },
//       [](bool ok) { ... spend the coins when ok ... });
//
//   paid ("1")          toast, success dialog, booking state 1, callBack(true), success banner
//   under review (213)  the same with the dialog's review form and booking state 4
//   already used        booking state 1, toast "该额度只能提现1次!", callBack(true); no dialog or banner
//   too frequent (214)  toast, callBack(false)
//   login instead ("")  callBack(false), nothing shown
//   anything else       toast "提现失败！", callBack(false)
//
// A success dialog that cannot be shown, or a booking that fails to save (GameError), is logged
// and the call goes on: the payment has been
// made, so the caller still learns of it and spends the price. Only the chat-app account's own
// one-request-at-a-time rule limits requests: a request refused because another is in flight
// gets no result (and no callback), as the account documents.
#include <functional>
#include <string>

class WithdrawFeedback {
public:
    using Booking = std::function<void(const std::string& key, float rmb, int state)>;
    using Report = std::function<void(bool success)>;

    static constexpr int kStateWithdrawn = 1;
    static constexpr int kStateUnderReview = 4;

    static WithdrawFeedback& Instance();

    // Both delegates are required (GameError otherwise). Returns whether the request was sent.
    bool Withdraw(float currGold, const std::string& key, Booking action, Report callBack);
    // Toast and log.
    static void ShowText(const std::string& text);
    // The result handling, for a result text v of a request of currGold under key.
    static void OnResult(const std::string& v, float currGold, const std::string& key, const Booking& action,
                         const Report& callBack);
    // The success dialog for currGold yuan (its review form when underReview); a dialog that
    // cannot be shown is logged and the caller goes on, since the payment has been made.
    static void showSuccess(float currGold, bool underReview);
    // Adds currGold to the player's withdrawn total and shows the player's own success banner.
    static void showBanner(float currGold);

private:
    WithdrawFeedback() = default;
    static void book(const Booking& action, const std::string& key, float currGold, int state);
};
