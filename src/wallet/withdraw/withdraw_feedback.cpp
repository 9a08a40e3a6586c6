/*
 * Carries a withdrawal from the request to what the player sees. Withdraw sends the request with a
 * callback, OnResult sorts the reply into an outcome, and the helpers show the dialog, book the
 * record and raise the banner. The caller supplies the booking action and the result callback;
 * every outcome handled here reports through that callback once.
 */
#include "wallet/withdraw/withdraw_feedback.h"

#include "bridge/wechat_contral.h"
#include "foundation/audio/audio_mgr.h"
#include "foundation/core/xdebug.h"
#include "foundation/ui/show_public_tip.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/level/not_built.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "wallet/banner/withdraw_suc_manger.h"
#include "wallet/banner/withdraw_suc_panel.h"
#include "wallet/withdraw/withdraw_result.h"
#include "wallet/withdraw/withdraw_succeed_ui.h"

WithdrawFeedback& WithdrawFeedback::Instance() {
    static WithdrawFeedback instance;
    return instance;
}

bool WithdrawFeedback::Withdraw(float currGold, const std::string& key, Booking action, Report callBack) {
    // Checked before the request is sent, so a payment cannot come back with no way to book or
    // report it.
    if (!action || !callBack) throw wex::GameError("WithdrawFeedback.Withdraw needs a booking action and a result callback");
    // The returned bool is the answer of the Withdraw call itself; the outcome arrives separately
    // in the callback. The amount and key are captured by value because they must outlive this
    // call.
    return WeChatContral::Instance().Withdraw(
        key, [currGold, key, action = std::move(action), callBack = std::move(callBack)](const std::string& v) {
            OnResult(v, currGold, key, action, callBack);
        });
}

void WithdrawFeedback::ShowText(const std::string& text) {
    ShowPublicTip::Instance().Show(text);
    XDebug::Log(text);
}

void WithdrawFeedback::OnResult(const std::string& v, float currGold, const std::string& key, const Booking& action,
                                const Report& callBack) {
    switch (ClassifyWithdrawResult(v)) {
        case WithdrawOutcome::Paid:
        case WithdrawOutcome::UnderReview: {
            bool review = ClassifyWithdrawResult(v) == WithdrawOutcome::UnderReview;
            ShowText("提现成功，请留意微信信息！");
            showSuccess(currGold, review);
            // Booking comes before the callback, so a caller that refreshes its view there can
            // find the new state. The banner comes last: showBanner catches nothing, and an error
            // in it can no longer stop the booking or the report.
            book(action, key, currGold, review ? kStateUnderReview : kStateWithdrawn);
            callBack(true);
            showBanner(currGold);
            return;
        }
        case WithdrawOutcome::AlreadyUsed:
            // The tier was already withdrawn, so it is booked as such and reported as true, which
            // brings a record that missed it up to date. There is no success dialog or banner, as
            // no new money was sent.
            book(action, key, currGold, kStateWithdrawn);
            ShowText("该额度只能提现1次!");
            callBack(true);
            return;
        case WithdrawOutcome::TooFrequent:
            ShowText("提现过于频繁，请稍后再试！");
            callBack(false);
            return;
        case WithdrawOutcome::Failed:
            ShowText("提现失败！");
            callBack(false);
            return;
        case WithdrawOutcome::LoginInstead:
            // Shows no tip, unlike the other failures; the caller only learns that nothing was
            // withdrawn.
            callBack(false);
            return;
    }
}

void WithdrawFeedback::book(const Booking& action, const std::string& key, float currGold, int state) {
    // A GameError from the booking is logged and goes no further, so OnResult still reports the
    // outcome. Other exception types pass through.
    try {
        action(key, currGold, state);
    } catch (const wex::GameError& e) {
        XDebug::LogError(std::string("提现记录保存失败：") + e.what());
    }
}

void WithdrawFeedback::showSuccess(float currGold, bool underReview) {
    // The payment is made whatever the dialog does: a dialog that cannot be shown is logged and
    // the booking that follows still runs.
    try {
        auto& ui = UIManager::Instance().ShowPopUp<WithdrawSucceedUI>();
        if (underReview)
            ui.OnShow2(wex::defaultText(currGold));
        else
            ui.OnShow(wex::defaultText(currGold));
    } catch (const wex::GameError& e) {
        XDebug::LogError(std::string("提现成功弹窗无法显示：") + e.what());
    }
}

void WithdrawFeedback::showBanner(float currGold) {
    auto& banner = WithdrawSucManger::Instance();
    // Added before mdata.totalMoney is read below, so that the banner's total can take in this
    // withdrawal.
    banner.AddTotalMoney(currGold);
    const FrontSetPopData& me = AudioMgr::Instance().mdate;
    // The avatar is a downloaded picture; the banner's image can only show packaged sprites, so it
    // keeps the picture it has until pictures from bytes can be drawn.
    if (me.icon) wex::notBuiltYet("Image.sprite (drawing the downloaded chat-app avatar in the success banner)");
    UIManager::Instance().ShowPopUp<WithdrawSucPanel>().RefrishUi(std::nullopt, me.weiChatName, currGold,
                                                                 banner.mdata.totalMoney);
}
