// The red-coin withdraw panel on its real template, through the real chat-app request and reply,
// the real wallet and the shipped tier table: selection, refusals, every result text, the spend,
// the conversion events, the dialog and the banner.
#include "wallet/withdraw/withdraw_ui.h"

#include "foundation/audio/audio_mgr.h"
#include "wallet/withdraw/explain_ui.h"
#include "wallet/withdraw/withdraw_feedback.h"
#include "wallet/withdraw/withdraw_record_ui.h"
#include "wallet/withdraw/withdraw_result.h"
#include "wallet/withdraw/withdraw_succeed_ui.h"
#include "withdraw_fixture.h"

namespace {

using withdraw_test::WithdrawFixture;

// Tests here drive the panel through OnWD and then play the host's answer with replyChat, so the
// state between press and answer can be checked as well. The helpers read texts from the tier
// toggles and calls from the recorded host traffic.
class WithdrawUITest : public WithdrawFixture {
protected:
    WithdrawUI& open() {
        WithdrawUI& ui = UIManager::Instance().ShowPopUp<WithdrawUI>();
        world->tick();  // the start hook wires the tiers and refreshes
        return ui;
    }
    // The index must be one of the listed tiers, 0 to 5 with the shipped table, as it is not
    // checked here.
    static std::string label(WithdrawUI& ui, int i) {
        return ui.tglRedIcon[static_cast<std::size_t>(i)]->gameObject().findChild("Label")->GetComponent<wex::Text>()->text();
    }
    static wex::Color labelColor(WithdrawUI& ui, int i) {
        return ui.tglRedIcon[static_cast<std::size_t>(i)]->gameObject().findChild("Label")->GetComponent<wex::Text>()->color();
    }
    static std::string count(WithdrawUI& ui, int i) {
        return ui.tglRedIcon[static_cast<std::size_t>(i)]->gameObject().find("Image/Count")->GetComponent<wex::Text>()->text();
    }
    std::size_t requests() { return host.callCount("wxTixian"); }
    // Call this only after a request has gone out: back() on an empty list is undefined. The key
    // is the first argument, and std::get throws if that argument is not a string.
    std::string lastKey() { return std::get<std::string>(host.callsTo("wxTixian").back().args.at(0)); }
};

TEST_F(WithdrawUITest, TheStartHookListsTheTiersAndSelectsTheFirst) {
    giveCoins(12345);
    WithdrawUI& ui = open();
    ASSERT_EQ(ui.configRedIcon.size(), 6u);
    EXPECT_EQ(label(ui, 0), "0.3<size=22>元</size>");
    EXPECT_EQ(label(ui, 5), "100<size=22>元</size>");
    EXPECT_EQ(count(ui, 0), "今日5次");
    EXPECT_EQ(count(ui, 2), "今日3次");
    EXPECT_EQ(count(ui, 3), "今日1次");
    EXPECT_EQ(ui.txtRedVolume->text(), "12345 <size=33>券</size>");
    // 10000 coins make one yuan, so 12345 coins are 1.2345 yuan, cut to 1.23.
    EXPECT_EQ(ui.txtRedCash->text(), "≈ 1.23元");
    EXPECT_EQ(ui.txtVolume->text(), "当前拥有<color=#fffd6f>0</color>张");
    EXPECT_EQ(ui.txtPro->text(), "0.00%");
    EXPECT_EQ(ui.currType, WithdrawType::RedIcon);
    EXPECT_FLOAT_EQ(ui.currGold, 0.3f);
    EXPECT_EQ(ui.currKey, "dayOne03");
    EXPECT_EQ(labelColor(ui, 0), WithdrawUI::kLabelOn);
    EXPECT_EQ(labelColor(ui, 1), WithdrawUI::kLabelOff);

    // Setting one toggle has to do three things: move the selected amount, switch the old toggle
    // off and swap the two label colours.
    ui.tglRedIcon[3]->setIsOn(true);
    EXPECT_FLOAT_EQ(ui.currGold, 1.0f);
    EXPECT_FALSE(ui.tglRedIcon[0]->isOn()) << "the tiers exclude each other";
    EXPECT_EQ(labelColor(ui, 3), WithdrawUI::kLabelOn);
    EXPECT_EQ(labelColor(ui, 0), WithdrawUI::kLabelOff);
    // Showing the open panel again refreshes the same object, so the ui reference stays valid. The
    // event count of 2 below is one for each showing.
    UIManager::Instance().ShowPopUp<WithdrawUI>();
    EXPECT_FLOAT_EQ(ui.currGold, 0.3f) << "every refresh brings the selection back to the first tier";
    EXPECT_EQ(UmengDisMgr::Instance().mDic_OnNumber["tx_show"], 2);
}

// The estimate is cut, not rounded, so it does not promise more than the coins are worth: 999
// coins are 0.0999 yuan and show 0.09, where rounding would show 0.10.
TEST_F(WithdrawUITest, YuanEstimateTruncatesToWholeHundredths) {
    const std::pair<int, const char*> cases[] = {{0, "≈ 0.00元"},     {500, "≈ 0.05元"},  {999, "≈ 0.09元"},
                                                 {9999, "≈ 0.99元"}, {10000, "≈ 1.00元"}, {12345, "≈ 1.23元"},
                                                 {1234567, "≈ 123.45元"}};
    for (auto [coins, text] : cases) EXPECT_EQ(WithdrawUI::CashEstimate(coins), text) << coins;
}

TEST_F(WithdrawUITest, APaidResultBooksSpendsAndShowsTheDialogAndTheBanner) {
    logIn();
    giveCoins(5000);
    WithdrawUI& ui = open();
    // The key is read before the press, because booking the result uses up one of the day's slots.
    std::string key = wallet().ReturnCashKey(0.3f);
    ui.OnWD();
    ASSERT_EQ(requests(), 1u);
    EXPECT_EQ(lastKey(), key) << "the request carries the wallet's slot key";
    EXPECT_EQ(wallet().redData.redIcon, 5000) << "nothing changes before the answer";

    replyChat(true, "ok");
    EXPECT_EQ(toasts(), std::vector<std::string>{"提现成功，请留意微信信息！"});
    auto* dialog = shown<WithdrawSucceedUI>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->txtReward->text(), "0.3");
    ASSERT_EQ(wallet().redData.records.size(), 1u);
    EXPECT_EQ(wallet().redData.records.back().state, 1);
    EXPECT_FLOAT_EQ(wallet().redData.records.back().rmb, 0.3f);
    // The 0.3 yuan tier costs 3000 coins, so 5000 leaves 2000, and the day's count drops from 5 to
    // 4.
    EXPECT_EQ(wallet().redData.redIcon, 2000);
    EXPECT_EQ(wallet().DayCashNums(0.3f), 4);
    EXPECT_EQ(count(ui, 0), "今日4次") << "refreshed";
    EXPECT_TRUE(UmengDisMgr::Instance().mDic_onPeople.count("tx_get5_0.3"));
    EXPECT_EQ(wex::DataManager::Instance().data.cashNum, 1);

    auto* banner = shown<WithdrawSucPanel>();
    ASSERT_NE(banner, nullptr);
    // Both amounts are 0.3 because this is the first withdrawal: the paid sum and the running
    // total are still equal.
    EXPECT_EQ(banner->dir->text(), WithdrawSucPanel::BannerText(AudioMgr::Instance().mdate.weiChatName, 0.3f, 0.3f));
    EXPECT_FLOAT_EQ(WithdrawSucManger::Instance().mdata.totalMoney, 0.3f);

    // Restarted from the store, the spend and the booking are still there.
    RedWithdrawData::Depose();
    EXPECT_EQ(wallet().redData.redIcon, 2000);
    EXPECT_EQ(wallet().redData.records.size(), 1u);
}

// One row gives the host's answer and what must follow from it. Booking and dialog are separate
// columns because an answer can book a record without showing the dialog. The name becomes part of
// the test's name, so it may hold only letters, digits and underscores.
struct ResultCase {
    const char* name;
    bool success;
    const char* reply;
    const char* toast;
    int state;  // 0: nothing booked
    bool dialog;
};

class WithdrawResultTest : public WithdrawUITest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(WithdrawResultTest, ResultTextDecidesWhatIsBookedAndShown) {
    const ResultCase& c = GetParam();
    logIn();
    giveCoins(3000);
    WithdrawUI& ui = open();
    ui.OnWD();
    replyChat(c.success, c.reply);
    EXPECT_EQ(toasts(), std::vector<std::string>{c.toast});
    // A booking goes together with the spend: when a record is added, the 3000 coins and one slot
    // go too; when none is added, both stay as they were.
    bool booked = c.state != 0;
    EXPECT_EQ(wallet().redData.records.size(), booked ? 1u : 0u);
    if (booked) {
        EXPECT_EQ(wallet().redData.records.back().state, c.state);
    }
    EXPECT_EQ(wallet().redData.redIcon, booked ? 0 : 3000);
    EXPECT_EQ(wallet().DayCashNums(0.3f), booked ? 4 : 5);
    // Dialog, banner and running total move together, so an already used tier is booked without
    // adding to the total.
    EXPECT_EQ(shown<WithdrawSucceedUI>() != nullptr, c.dialog);
    EXPECT_EQ(shown<WithdrawSucPanel>() != nullptr, c.dialog);
    EXPECT_FLOAT_EQ(WithdrawSucManger::Instance().mdata.totalMoney, c.dialog ? 0.3f : 0.0f);
    // The button must be usable again after each of these outcomes, failures included, or the
    // player could not try again.
    EXPECT_TRUE(ui.btnWD->interactable());
}

// The success flag is false in each row, so the text alone makes the difference. 213 counts as a
// success under review and is booked with state 4. 402 and 209 mean the tier was used before: they
// are booked with state 1, which takes the slot and the coins here as well. 214 and unknown texts
// leave the wallet alone.
INSTANTIATE_TEST_SUITE_P(
    Texts, WithdrawResultTest,
    ::testing::Values(ResultCase{"Review", false, "code 213: 审核中", "提现成功，请留意微信信息！", 4, true},
                      ResultCase{"Used402", false, "err402", "该额度只能提现1次!", 1, false},
                      ResultCase{"Used209", false, "209", "该额度只能提现1次!", 1, false},
                      ResultCase{"TooFrequent", false, "214", "提现过于频繁，请稍后再试！", 0, false},
                      ResultCase{"Failed", false, "network down", "提现失败！", 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WithdrawUITest, AReviewResultShowsTheReviewFormOfTheDialog) {
    logIn();
    giveCoins(3000);
    open().OnWD();
    // The code is found anywhere in the text, so the characters around 213 do not matter.
    replyChat(false, "x213x");
    auto* dialog = shown<WithdrawSucceedUI>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->txtReward->text(), "0.3(审核中)");
    EXPECT_EQ(dialog->txtState->text(), "商家转账审核中");
}

// When a text holds two codes, the order of the checks decides: 213 wins over 402, and 402 wins
// over 214. The paid mark "1" must be the whole text, since "11" counts as failed. Reordering the
// checks would change what is booked for mixed texts.
TEST_F(WithdrawUITest, ResultTextsAreReadInOrder) {
    const std::pair<const char*, WithdrawOutcome> cases[] = {
        {"1", WithdrawOutcome::Paid},           {"213", WithdrawOutcome::UnderReview},
        {"213 402", WithdrawOutcome::UnderReview}, {"402 214", WithdrawOutcome::AlreadyUsed},
        {"x209", WithdrawOutcome::AlreadyUsed},  {"214", WithdrawOutcome::TooFrequent},
        {"", WithdrawOutcome::LoginInstead},     {"11", WithdrawOutcome::Failed}};
    for (auto [text, outcome] : cases) EXPECT_EQ(ClassifyWithdrawResult(text), outcome) << text;
}

TEST_F(WithdrawUITest, WithoutLoginTheLoginRunsAndNothingIsShownOrBooked) {
    giveCoins(3000);
    open().OnWD();
    EXPECT_EQ(host.callCount("wxLogin"), 1u);
    EXPECT_EQ(requests(), 0u);
    // This answers the login, not a withdrawal. The press ends there: the panel's own toast list
    // stays empty and the failure shows up only among the bridge's toasts.
    replyChat(false, "cancel");
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(bridgeToasts, std::vector<std::string>{"登陆失败"}) << "the login reports itself";
    EXPECT_TRUE(wallet().redData.records.empty());
    EXPECT_EQ(wallet().redData.redIcon, 3000);
    EXPECT_EQ(shown<WithdrawSucceedUI>(), nullptr);
}

TEST_F(WithdrawUITest, RefusalsAreToastsAndSendNothing) {
    logIn();
    struct Case {
        const char* name;
        int coins;
        int slotsUsed;
        const char* toast;
    };
    // Each case leaves a single reason to refuse. 2999 is one coin below the price with the slots
    // untouched; 100000 coins are plenty, but the five slots of the day are used up.
    const Case cases[] = {
        {"too few coins", 2999, 0, "红包币不足，无法提现！\n开红包即可获得红包币！"},
        {"no slot left today", 100000, 5, "今日该额度提现次数为0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The instance and its stored record both have to go. Dropping only the instance would let
        // the wallet load the coins and slots of the previous case from the store.
        RedWithdrawData::Depose();
        wex::RecordStore::current().Remove(RedWithdrawData::redDataKey);
        giveCoins(c.coins);
        for (int i = 0; i < c.slotsUsed; ++i) wallet().UseDayCashNum(0.3f);
        WithdrawUI& ui = open();
        // The check below expects exactly one toast, so the one from the previous case must have
        // gone first.
        runFor(1.1);  // earlier toasts leave
        ui.OnWD();
        EXPECT_EQ(toasts(), std::vector<std::string>{c.toast});
        EXPECT_EQ(requests(), 0u);
        EXPECT_EQ(wallet().redData.redIcon, c.coins);
    }
}

TEST_F(WithdrawUITest, PressingBeforeATierIsSelectedDoesNothing) {
    logIn();
    giveCoins(3000);
    // ShowPopUp is called without the tick that open() adds. Login and coins are in order, so the
    // missing selection is the only thing that can stop the press.
    WithdrawUI& ui = UIManager::Instance().ShowPopUp<WithdrawUI>();  // shown; its start hook has not run yet
    EXPECT_EQ(ui.currType, WithdrawType::Vouchers);
    ui.OnWD();
    EXPECT_EQ(requests(), 0u);
    EXPECT_TRUE(toasts().empty());
}

TEST_F(WithdrawUITest, ConversionEventsGoOutForTheFirstTwoWithdrawalsOnly) {
    logIn();
    ConfigMgr::Instance().ecpm = 60;
    giveCoins(30000);
    WithdrawUI& ui = open();
    // sdkSent keeps growing, so each entry is the whole list so far: the first withdrawal adds 4
    // and 2, the second adds 3 and the third adds nothing.
    const std::vector<std::vector<int>> expected = {{4, 2}, {4, 2, 3}, {4, 2, 3}};
    for (const auto& sent : expected) {
        ui.OnWD();
        replyChat(true, "ok");
        EXPECT_EQ(sdkSent, sent);
    }
    // Three events in total match three host calls, so no event is submitted twice, while cashNum
    // goes on counting past the second withdrawal.
    EXPECT_EQ(host.callCount("SubmitEvent1To5"), 3u);
    EXPECT_EQ(wex::DataManager::Instance().data.cashNum, 3);
}

TEST_F(WithdrawUITest, OutsideTheEcpmBandTheFirstWithdrawalSendsOnlyEventTwo) {
    logIn();
    // At 60 the first withdrawal sent 4 and 2; at 81 event 4 drops out and 2 still goes, so only
    // event 4 depends on the band here.
    ConfigMgr::Instance().ecpm = 81;
    giveCoins(3000);
    open().OnWD();
    replyChat(true, "ok");
    EXPECT_EQ(sdkSent, std::vector<int>{2});
}

// The answer is booked against the tier that was pressed, not the one selected when it arrives.
TEST_F(WithdrawUITest, TheTierOfThePressIsSpentWhenTheSelectionChangesMeanwhile) {
    logIn();
    giveCoins(10000);
    WithdrawUI& ui = open();
    ui.OnWD();
    ui.tglRedIcon[3]->setIsOn(true);  // 1 yuan, 10000 coins
    replyChat(true, "ok");
    // 10000 less the 3000 of the pressed tier is 7000. Charging the tier selected at the time of
    // the answer would leave 0 and take the only slot of the 1 yuan tier.
    EXPECT_EQ(wallet().redData.redIcon, 7000);
    EXPECT_EQ(wallet().DayCashNums(0.3f), 4);
    EXPECT_EQ(wallet().DayCashNums(1.0f), 1);
    EXPECT_FLOAT_EQ(wallet().redData.records.back().rmb, 0.3f);
}

TEST_F(WithdrawUITest, ASecondPressBeforeTheAnswerSendsNoSecondRequest) {
    logIn();
    // The coins cover two withdrawals, so a shortage cannot be what holds back the second press;
    // the pending request is.
    giveCoins(6000);
    WithdrawUI& ui = open();
    ui.OnWD();
    ui.OnWD();
    EXPECT_EQ(requests(), 1u);
    replyChat(true, "ok");
    EXPECT_EQ(wallet().redData.redIcon, 3000) << "one payment, one price";
    EXPECT_EQ(wallet().redData.records.size(), 1u);
}

TEST_F(WithdrawUITest, CloseRunsTheCloseActionOnceAndAsksForTheInterstitial) {
    WithdrawUI& ui = open();
    int closed = 0;
    ui.closeCallBack = [&] { ++closed; };
    // Opening may have called the host already; clearing the list leaves only what closing sends.
    host.clearCalls();
    ui.OnClose();
    ui.OnClose();
    EXPECT_EQ(closed, 1);
    // The action is emptied once it has run, which is why the second OnClose leaves the counter at
    // 1.
    EXPECT_FALSE(ui.closeCallBack);
    runFor(0.3);
    EXPECT_FALSE(ui.gameObject().activeSelf());
    bool askedForHalf = false;
    // The string is looked for in the arguments of each call, whatever its position. get_if gives
    // null for arguments of other types, so these are passed over.
    for (const auto& call : host.calls())
        for (const auto& a : call.args)
            if (auto* s = std::get_if<std::string>(&a); s && *s == "tx_half") askedForHalf = true;
    EXPECT_TRUE(askedForHalf);
}

TEST_F(WithdrawUITest, HelpShowsTheTwoParagraphsAndRecordsShowTheWalletsList) {
    WithdrawUI& ui = open();
    ui.OnQuestion();
    world->tick();
    auto* help = shown<ExplainUI>();
    ASSERT_NE(help, nullptr);
    ASSERT_GE(help->Content->childCount(), 2);
    EXPECT_EQ(help->Content->child(0)->gameObject().GetComponent<wex::Text>()->text(), WithdrawUI::HelpTexts()[0]);
    EXPECT_EQ(help->Content->child(1)->gameObject().GetComponent<wex::Text>()->text(), WithdrawUI::HelpTexts()[1]);
    EXPECT_NE(WithdrawUI::HelpTexts()[0].find("\r\n2、提现档位共6个"), std::string::npos);

    // This books a record in state 4 straight into the wallet, without a press or an answer, so
    // the list has one row to show.
    wallet().OnVoucherWD("dayOne03", 0.3f, 4);
    ui.OnRecord();
    auto* list = shown<WithdrawRecordUI>();
    ASSERT_NE(list, nullptr);
    // The panel passes the wallet's own list by address, so the pop-up reads the live records and
    // not a copy.
    EXPECT_EQ(list->records, &wallet().redData.records);
    ASSERT_EQ(list->items.size(), 1u);
    EXPECT_EQ(list->items[0]->findChild("txtState")->GetComponent<wex::Text>()->text(), "商家转账审核中");
    EXPECT_EQ(UmengDisMgr::Instance().mDic_OnNumber["txjl_show"], 1);
}

TEST_F(WithdrawUITest, TheSharedCallNeedsBothDelegates) {
    // The two delegates are left out one at a time, so a check that covers just one of them would
    // fail here.
    EXPECT_THROW(WithdrawFeedback::Instance().Withdraw(0.3f, "k", nullptr, [](bool) {}), wex::GameError);
    EXPECT_THROW(WithdrawFeedback::Instance().Withdraw(0.3f, "k", [](const std::string&, float, int) {}, nullptr),
                 wex::GameError);
}

TEST_F(WithdrawUITest, TheSuccessDialogsFirstCloseAsksForTheInterstitialBelowEcpm100) {
    auto& dialog = UIManager::Instance().ShowPopUp<WithdrawSucceedUI>();
    world->tick();
    // 99 is the last whole value below the limit and 100 the first at it; the two showings test
    // both sides.
    ConfigMgr::Instance().ecpm = 99;
    host.clearCalls();
    dialog.btnClose1->onClick().invoke();
    runFor(0.3);
    EXPECT_FALSE(dialog.gameObject().activeSelf());
    std::size_t asked = host.calls().size();
    // Only the fact that the host was called is checked, which is why the list is cleared right
    // before the press.
    EXPECT_GT(asked, 0u);

    UIManager::Instance().ShowPopUp<WithdrawSucceedUI>();
    ConfigMgr::Instance().ecpm = 100;
    host.clearCalls();
    // The reference from the first showing is used again, so the test relies on ShowPopUp bringing
    // back the same dialog.
    dialog.btnClose1->onClick().invoke();
    EXPECT_TRUE(host.calls().empty());
}

}  // namespace
