// The piggy bank on its real template, through the real chat-app request and reply, the real
// wallet and the shipped key sheet: the new record, the envelope's pig coins, the automatic
// opening, the day rule, every result text, and the money cases (double tap, repeated and late
// answers, clocks moved back and forth) that must book a withdrawal at most once.
#include "wallet/piggy/piggy_bank_ui.h"

#include <cmath>
#include <limits>

#include "bridge/game_ad_control.h"
#include "platform/core/format.h"
#include "platform/storage/record_store.h"
#include "piggy_fixture.h"
#include "wallet/piggy/piggy_day.h"
#include "wallet/withdraw/explain_ui.h"
#include "wallet/withdraw/withdraw_record_ui.h"
#include "wallet/withdraw/withdraw_succeed_ui.h"

namespace {

using piggy_test::PiggyFixture;
using wex::DateTime;
using wex::DateTimeKind;

// Runs the piggy bank from coins paid in to money paid out, with the clock and the host's answers
// in the test's hands. OnWD checks the day's state, login and balance through the panel and sends
// a request; the coins, the record and the day's stamp change only when replyChat delivers an
// answer that counts as booked. Bank, wallet and banner are shared singletons backed by saved
// records, and the panel redraws on each save. Tests therefore set the record first, save it, and
// only then open the panel.
class PiggyBankTest : public PiggyFixture {
protected:
    // A piggy bank whose last withdrawal was the day before day 1, holding `coins`.
    void withdrawableWith(int coins) {
        // A new record counts today as withdrawn, so the stamp must be moved back a day before a
        // withdrawal is possible.
        bank().pigData.lastWDTime = kDay1 - wex::TimeSpan::FromDays(1);
        bank().pigData.deposit = coins;
        bank().SaveData();
    }
    // Whether the analytics event `id` went to the host with `label`.
    bool sentEvent(const std::string& id, const std::string& label) {
        // The argument count is checked first, because the indexing and std::get below need two
        // string arguments. Both must match within one call.
        for (const auto& call : host.callsTo("umengOnEvent"))
            if (call.args.size() == 2 && std::get<std::string>(call.args[0]) == id &&
                std::get<std::string>(call.args[1]) == label)
                return true;
        return false;
    }
    // The tests read the result as the tier's count: 0 while nothing was counted, 1 after one
    // counted withdrawal.
    int cashDic(float tier) { return bank().AddCashSucNums(tier); }
};

// ---------------------------------------------------------------- the record and the pig coins

TEST_F(PiggyBankTest, AFreshInstallHolds888AndCountsTheFirstDayAsWithdrawn) {
    PiggyBankUI& ui = open();
    EXPECT_EQ(bank().pigData.deposit, 888);
    // 10,000 coins are one yuan, so 888 coins are 0.0888, cut to 0.08.
    EXPECT_EQ(ui.txtCash->text(), "≈0.08元");
    EXPECT_EQ(ui.txtIcon->text(), "888 <size=20>金猪币</size>");
    EXPECT_TRUE(active(ui.btnTomorrow));
    EXPECT_FALSE(active(ui.btnWD));
    EXPECT_FALSE(ui.toggle03->gameObject().findChild("Image")->activeSelf()) << "the tier notes are hidden";
    EXPECT_EQ(ui.pitchTgl, "0.3") << "the refresh selects the first tier";
    EXPECT_TRUE(wex::RecordStore::current().Has(PiggyBankData::pigDataKey)) << "saved at creation";
    // The tiers are float keys, so a lookup must use the same float values, such as 0.3f, and not
    // the double 0.3.
    EXPECT_EQ(bank().pigData.cashDic, (std::map<float, int>{{0.3f, 0}, {0.4f, 0}, {0.5f, 0}}));
}

TEST_F(PiggyBankTest, TheFirstEnvelopeGives800ThenTheFormulasAmount) {
    // The first call also clears IsFirstPig, and from then on the formula decides.
    EXPECT_EQ(bank().GetPigIcon(), 800);
    EXPECT_FALSE(bank().pigData.IsFirstPig);
    const float formula = static_cast<float>(ConfigMgr::Instance().RedCoin()) * 0.3f *
                          AndroidHelper::Instance().ToRate(RewDynType::Pig);
    // Rounded to the nearest whole number, with halves going to the even one, not truncated.
    EXPECT_EQ(bank().GetPigIcon(), static_cast<int>(std::nearbyint(formula)));
    PiggyBankData::Depose();
    EXPECT_FALSE(bank().pigData.IsFirstPig) << "the first amount is given once per install";
}

TEST_F(PiggyBankTest, TheRecordSurvivesARestartAndAnUnreadableOneStartsAfresh) {
    withdrawableWith(12345);
    // Nothing saves after this call, so the record found after the restart shows that AddWDRecord
    // saves by itself.
    bank().AddWDRecord("k", "2024-03-09 10:00:00", 0.3f, 1);
    PiggyBankData::Depose();
    EXPECT_EQ(bank().pigData.deposit, 12345);
    EXPECT_EQ(bank().pigData.records.size(), 1u);
    EXPECT_EQ(bank().pigData.lastWDTime, kDay1 - wex::TimeSpan::FromDays(1));

    // The live bank has to go before the text is written. Otherwise the next access would use the
    // object in memory and not read the broken record.
    PiggyBankData::Depose();
    wex::RecordStore::current().SaveText(PiggyBankData::pigDataKey, R"({"lastWDTime":"yesterday","deposit":5})");
    // The readable deposit of 5 is dropped too: one bad field discards the whole record.
    EXPECT_EQ(bank().pigData.deposit, 888) << "a date that is no date makes a new record";
}

TEST_F(PiggyBankTest, ThePanelFollowsEverySaveShownOrHidden) {
    PiggyBankUI& ui = open();
    // Hiding keeps the panel alive and listening, so its texts are current when it is shown again.
    UIManager::Instance().Hide<PiggyBankUI>();
    bank().pigData.deposit = 45678;
    bank().SaveData();
    EXPECT_EQ(ui.txtIcon->text(), "45678 <size=20>金猪币</size>");
    // 4.5678 would round to 4.57. Cutting it keeps the text from promising more than the coins are
    // worth.
    EXPECT_EQ(ui.txtCash->text(), "≈4.56元") << "truncated to hundredths";
}

// ---------------------------------------------------------------- paying in and opening

TEST_F(PiggyBankTest, ReachingThirtyThousandOpensThePanelOnADayWithoutAWithdrawal) {
    withdrawableWith(29000);
    bank().UpdatePiggyBank(999);
    EXPECT_EQ(shown<PiggyBankUI>(), nullptr) << "29,999 is not enough";
    // 29,000 + 999 + 1 is exactly 30,000, so the limit itself already opens the panel.
    bank().UpdatePiggyBank(1);
    ASSERT_NE(shown<PiggyBankUI>(), nullptr);
    EXPECT_EQ(bank().pigData.deposit, 30000);
}

TEST_F(PiggyBankTest, ADepositOnTheDayOfAWithdrawalNeverOpensIt) {
    // The balance is far above 30,000, which leaves the day rule as the only thing that can keep
    // the panel shut.
    bank().pigData.deposit = 50000;  // lastWDTime is today: a fresh install
    bank().UpdatePiggyBank(100);
    EXPECT_EQ(shown<PiggyBankUI>(), nullptr);
    EXPECT_EQ(bank().pigData.deposit, 50100);
    PiggyBankData::Depose();
    EXPECT_EQ(bank().pigData.deposit, 50100) << "saved";
}

TEST_F(PiggyBankTest, ANegativeOrOverflowingPaymentIsRefused) {
    EXPECT_THROW(bank().UpdatePiggyBank(-1), wex::GameError);
    // Six more would pass the largest int by one. Signed overflow is undefined in C++, so the
    // payment must be refused before the addition.
    bank().pigData.deposit = std::numeric_limits<int>::max() - 5;
    EXPECT_THROW(bank().UpdatePiggyBank(6), wex::GameError);
    // A refused payment leaves the balance as it was.
    EXPECT_EQ(bank().pigData.deposit, std::numeric_limits<int>::max() - 5);
}

TEST(PiggyBankAmountTest, ThePigAmountIsTheNearestSixteenBitNumberHalvesToEven) {
    // 12.5 goes to 12 and 13.5 to 14, the even neighbours. Values outside -32768 to 32767 stop at
    // the nearer limit, and NaN, which has no order to clamp by, gives 0.
    const std::pair<float, int> cases[] = {{12.4f, 12},      {12.5f, 12},       {13.5f, 14},    {-2.5f, -2},
                                           {32767.4f, 32767}, {40000.0f, 32767}, {-1e9f, -32768}, {NAN, 0}};
    for (auto [raw, want] : cases) EXPECT_EQ(PiggyBankData::ToPigCoins(raw), want) << raw;
}

// ---------------------------------------------------------------- the day rule

struct DayCase {
    const char* name;
    DateTime last, now;
    bool withdrawn;
};

class PiggyDayTest : public ::testing::TestWithParam<DayCase> {};

TEST_P(PiggyDayTest, OnlyALaterDateOpensTheNextWithdrawal) {
    const DayCase& c = GetParam();
    // The rule takes both times as arguments, so these cases need no world, clock or saved record.
    EXPECT_EQ(piggy_day::WithdrawnToday(c.last, c.now), c.withdrawn);
}

// Whole dates are compared, not elapsed time: 61 seconds across midnight open the next withdrawal,
// while nearly 16 hours within one day do not. A current date before the last one counts as
// withdrawn, so setting the clock back gains nothing.
INSTANTIATE_TEST_SUITE_P(
    Dates, PiggyDayTest,
    ::testing::Values(DayCase{"SameDayLater", {2024, 3, 10, 8, 0, 0}, {2024, 3, 10, 23, 59, 59}, true},
                      DayCase{"NextDay", {2024, 3, 10, 23, 59, 0}, {2024, 3, 11, 0, 0, 1}, false},
                      DayCase{"NextMonthEarlierDay", {2024, 3, 30, 12, 0, 0}, {2024, 4, 1, 12, 0, 0}, false},
                      DayCase{"NextYear", {2024, 12, 31, 12, 0, 0}, {2025, 1, 1, 0, 0, 0}, false},
                      DayCase{"ADayBack", {2024, 3, 10, 12, 0, 0}, {2024, 3, 9, 12, 0, 0}, true},
                      DayCase{"BackTo1970", {2024, 3, 10, 12, 0, 0}, {1970, 1, 1, 0, 0, 0}, true},
                      // Field by field this would open a withdrawal: the day of month is greater.
                      DayCase{"EarlierMonthLaterDay", {2024, 3, 5, 12, 0, 0}, {2024, 2, 20, 12, 0, 0}, true},
                      DayCase{"EarlierYearLaterMonth", {2024, 3, 5, 12, 0, 0}, {2023, 12, 31, 12, 0, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- withdrawing

TEST_F(PiggyBankTest, TooFewCoinsForTheTierIsAToastAndBooksNothing) {
    // Logged in and on an open day, so the balance is the only reason left to refuse.
    logIn();
    // The 0.5 tier costs 5,000 coins, so this is one short.
    withdrawableWith(4999);
    PiggyBankUI& ui = open();
    ui.toggle1->setIsOn(true);
    EXPECT_EQ(ui.pitchTgl, "0.5") << "the third toggle is 0.5 yuan";
    ui.OnWD();
    EXPECT_EQ(toasts(), std::vector<std::string>{"存钱罐余额不足！"});
    EXPECT_EQ(requests(), 0u);
    // No request is waiting, so the button must not stay locked.
    EXPECT_TRUE(ui.btnWD->interactable());
    EXPECT_EQ(bank().pigData.deposit, 4999);
}

TEST_F(PiggyBankTest, APaidWithdrawalIsBookedOnceWithTheBonusTheDialogTheCountAndTheBanner) {
    logIn();
    withdrawableWith(5000);
    PiggyBankUI& ui = open();
    ui.toggle1->setIsOn(true);
    ui.OnWD();
    ASSERT_EQ(requests(), 1u);
    EXPECT_EQ(lastKey(), "pigBank05") << "the sheet's key of the tier";
    EXPECT_FALSE(ui.btnWD->interactable()) << "deaf until the answer";
    EXPECT_EQ(bank().pigData.deposit, 5000) << "nothing is booked before the answer";

    replyChat(true, "ok");
    EXPECT_TRUE(ui.btnWD->interactable());
    EXPECT_EQ(bank().pigData.deposit, 1500) << "5,000 - 5,000 + 1,500";
    ASSERT_EQ(bank().pigData.records.size(), 1u);
    EXPECT_EQ(bank().pigData.records[0].key, "pigBank05");
    EXPECT_EQ(bank().pigData.records[0].state, 1);
    EXPECT_FLOAT_EQ(bank().pigData.records[0].rmb, 0.5f);
    // The stamp replaces the earlier day set above, and this closes the day for further
    // withdrawals.
    EXPECT_EQ(bank().pigData.lastWDTime, kDay1) << "stamped with the time of the booking";
    EXPECT_EQ(cashDic(0.5f), 1);
    EXPECT_TRUE(sentEvent("cqg_tx_get", "1_0.5"));
    EXPECT_FLOAT_EQ(wallet().redDayData.todayWithdrawRmb, 0.5f);
    EXPECT_EQ(sdkSent, std::vector<int>{1}) << "the conversion event of a paid withdrawal";
    EXPECT_TRUE(toasts().empty()) << "a paid withdrawal is no toast";
    auto* dialog = shown<WithdrawSucceedUI>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->txtReward->text(), "0.5");
    ASSERT_NE(shown<WithdrawSucPanel>(), nullptr);
    EXPECT_FLOAT_EQ(WithdrawSucManger::Instance().mdata.totalMoney, 0.5f);
    EXPECT_TRUE(active(ui.btnTomorrow)) << "the day is withdrawn";
    EXPECT_FALSE(active(ui.btnWD));

    // Reloads from the store, since the panel's texts and the live object could be right without a
    // save.
    PiggyBankData::Depose();
    EXPECT_EQ(bank().pigData.deposit, 1500) << "all of it saved";
    EXPECT_EQ(bank().pigData.records.size(), 1u);
}

struct PigResultCase {
    const char* name;
    bool success;
    const char* reply;
    std::vector<std::string> toasts;
    // Booked covers the coins, the record and the day's stamp. Counted covers the tier's success
    // count. Dialog covers both the success dialog and the banner.
    bool booked, counted, dialog;
};

// PiggyBankTest already derives from the test base, so only the parameter interface is added.
// TestWithParam would bring in a second one.
class PiggyResultTest : public PiggyBankTest, public ::testing::WithParamInterface<PigResultCase> {};

TEST_P(PiggyResultTest, TheAnswerDecidesWhatIsBooked) {
    const PigResultCase& c = GetParam();
    logIn();
    withdrawableWith(3000);
    PiggyBankUI& ui = open();
    // No toggle is touched, so this uses the 0.3 tier selected on opening. It costs 3,000 coins,
    // and a booking leaves 3,000 - 3,000 + 1,500 = 1,500.
    ui.OnWD();
    replyChat(c.success, c.reply);
    EXPECT_EQ(toasts(), c.toasts);
    EXPECT_EQ(bank().pigData.records.size(), c.booked ? 1u : 0u);
    EXPECT_EQ(bank().pigData.deposit, c.booked ? 1500 : 3000);
    EXPECT_EQ(cashDic(0.3f), c.counted ? 1 : 0);
    EXPECT_EQ(shown<WithdrawSucceedUI>() != nullptr, c.dialog);
    EXPECT_EQ(shown<WithdrawSucPanel>() != nullptr, c.dialog);
    EXPECT_EQ(active(ui.btnTomorrow), c.booked);
    EXPECT_TRUE(ui.btnWD->interactable());
}

// Every answer here is a failure to the host, and the code found inside its text decides. 213 is
// handled like a payment under review; 402 and 209 are booked without being counted; the others
// change nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, PiggyResultTest,
    ::testing::Values(PigResultCase{"Review", false, "code 213", {}, true, true, true},
                      PigResultCase{"Used402", false, "err402", {"该额度只能提现1次!"}, true, false, false},
                      PigResultCase{"Used209", false, "209", {"该额度只能提现1次!"}, true, false, false},
                      PigResultCase{"TooFrequent", false, "214", {"提现过于频繁，请稍后再试！"}, false, false, false},
                      PigResultCase{"Failed", false, "network down", {"提现失败！"}, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PiggyBankTest, TheReviewAnswerShowsTheReviewFormOfTheDialog) {
    logIn();
    withdrawableWith(3000);
    open().OnWD();
    replyChat(false, "213");
    ASSERT_NE(shown<WithdrawSucceedUI>(), nullptr);
    EXPECT_EQ(shown<WithdrawSucceedUI>()->txtReward->text(), "0.3(审核中)");
    // A withdrawal under review is stored with the same state as a paid one.
    EXPECT_EQ(bank().pigData.records.at(0).state, 1);
}

TEST_F(PiggyBankTest, WithoutLoginTheLoginRunsAndNothingIsBooked) {
    withdrawableWith(3000);
    PiggyBankUI& ui = open();
    ui.OnWD();
    EXPECT_EQ(requests(), 0u);
    EXPECT_EQ(host.callCount("wxLogin"), 1u);
    // With no request sent, this answers the login. Its failure must unlock the button as well.
    replyChat(false, "cancelled");
    EXPECT_TRUE(ui.btnWD->interactable());
    EXPECT_EQ(bank().pigData.deposit, 3000);
    EXPECT_TRUE(bank().pigData.records.empty());
}

// ---------------------------------------------------------------- the money cases

TEST_F(PiggyBankTest, ADoubleTapSendsOneRequestAndBooksOnce) {
    logIn();
    withdrawableWith(6000);
    PiggyBankUI& ui = open();
    ui.OnWD();
    // Calls the handler directly, past the locked button, so the handler itself must refuse while
    // an answer is due. The 6,000 coins would cover both requests.
    ui.OnWD();
    EXPECT_EQ(requests(), 1u);
    replyChat(true, "ok");
    EXPECT_EQ(bank().pigData.records.size(), 1u);
    EXPECT_EQ(bank().pigData.deposit, 6000 - 3000 + 1500);
}

TEST_F(PiggyBankTest, ARepeatedSuccessAnswerBooksNothingMore) {
    logIn();
    withdrawableWith(6000);
    open().OnWD();
    replyChat(true, "ok");
    // After the first booking 4,500 coins remain, enough for another 3,000, so the balance would
    // not hide a second booking.
    replyChat(true, "ok");
    EXPECT_EQ(bank().pigData.records.size(), 1u);
    EXPECT_EQ(bank().pigData.deposit, 4500);
    EXPECT_EQ(cashDic(0.3f), 1);
}

TEST_F(PiggyBankTest, ASuccessAfterAFailureHasNothingWaitingAndBooksNothing) {
    logIn();
    withdrawableWith(6000);
    PiggyBankUI& ui = open();
    ui.OnWD();
    // The failure ends the pending withdrawal, so the success after it has nothing to book.
    replyChat(false, "network down");
    replyChat(true, "ok");
    EXPECT_TRUE(bank().pigData.records.empty());
    EXPECT_EQ(bank().pigData.deposit, 6000);
    // The player tries again: that request is paid and booked once.
    ui.OnWD();
    replyChat(true, "ok");
    EXPECT_EQ(bank().pigData.records.size(), 1u);
    EXPECT_EQ(bank().pigData.deposit, 4500);
}

TEST_F(PiggyBankTest, ASuccessAfterALongWaitIsStillBookedOnce) {
    logIn();
    withdrawableWith(6000);
    PiggyBankUI& ui = open();
    ui.OnWD();
    runFor(120);
    // Waiting does not expire. Unlocking after a delay would allow a second request while the
    // first could still be paid.
    EXPECT_FALSE(ui.btnWD->interactable()) << "still waiting for its own answer";
    replyChat(true, "ok");
    EXPECT_EQ(bank().pigData.records.size(), 1u);
    EXPECT_EQ(bank().pigData.deposit, 4500);
}

TEST_F(PiggyBankTest, APaymentAnsweredAfterThePanelIsGoneIsStillBooked) {
    logIn();
    withdrawableWith(6000);
    PiggyBankUI& ui = open();
    ui.OnWD();
    // The ui reference must not be used from here on. The booking has to live outside the panel,
    // or a paid withdrawal would leave the coins untouched.
    UIManager::Instance().Destroy(PiggyBankUI::kTypeName);
    world->tick();
    replyChat(true, "ok");
    EXPECT_EQ(bank().pigData.records.size(), 1u);
    EXPECT_EQ(bank().pigData.deposit, 4500);
}

TEST_F(PiggyBankTest, AClockMovedBackOrForwardAndBackGrantsNoSecondWithdrawal) {
    logIn();
    // Enough coins for every attempt: the first leaves 20,000 - 3,000 + 1,500 = 18,500. Only the
    // day rule can block the others.
    withdrawableWith(20000);
    PiggyBankUI& ui = open();
    ui.OnWD();
    replyChat(true, "ok");
    ASSERT_EQ(bank().pigData.records.size(), 1u);
    // The day before, a date long past, and a later hour of the same day. None is a later date
    // than the stamp.
    for (double days : {-1.0, -20000.0 /* 1970 */, 0.4}) {
        setDay(days);
        ui.OnRefresh();
        EXPECT_TRUE(active(ui.btnTomorrow)) << days << " days from the withdrawal";
        EXPECT_FALSE(active(ui.btnWD));
    }
    // Forward a day: the next withdrawal is open, and booked with that day's stamp.
    setDay(1);
    ui.OnRefresh();
    ASSERT_TRUE(active(ui.btnWD));
    ui.OnWD();
    replyChat(true, "ok");
    EXPECT_EQ(bank().pigData.records.size(), 2u);
    // Back again: that day stays withdrawn.
    setDay(0);
    ui.OnRefresh();
    EXPECT_TRUE(active(ui.btnTomorrow));
    EXPECT_FALSE(active(ui.btnWD));
}

// ---------------------------------------------------------------- records and the other buttons

TEST_F(PiggyBankTest, TheWithdrawHistoryReplacesTheRecordListWithoutDuplicates) {
    bank().AddWDRecord("old", "2024-01-01 00:00:00", 0.3f, 1);
    auto& account = WeChatContral::Instance();
    // Clearing the account's history also empties the bank's list, which removes "old" before the
    // new entries arrive.
    account.OnClear();
    account.OnAddWithdraw("a", "2024-03-01 10:00:00", 0.3f, 10);
    // The same entry again, as when a history is delivered twice, must not add a second record.
    account.OnAddWithdraw("a", "2024-03-01 10:00:00", 0.3f, 10);
    account.OnAddWithdraw("b", "2024-03-02 10:00:00", 0.5f, 7);
    ASSERT_EQ(bank().pigData.records.size(), 2u);
    EXPECT_EQ(bank().pigData.records[0].key, "a");
    EXPECT_EQ(bank().pigData.records[1].key, "b");
}

TEST_F(PiggyBankTest, TheButtonsShowRecordsRulesTheTomorrowToastAndClose) {
    bank().AddWDRecord("k", "2024-03-09 10:00:00", 0.4f, 1);
    PiggyBankUI& ui = open();
    ui.OnRecord();
    ASSERT_NE(shown<WithdrawRecordUI>(), nullptr);
    // The record panel points at the bank's own list and holds no copy, so that list must stay
    // alive while the panel uses it.
    EXPECT_EQ(shown<WithdrawRecordUI>()->records, &bank().pigData.records);
    UIManager::Instance().Hide<WithdrawRecordUI>();

    ui.OnQuestion();
    ASSERT_NE(UIManager::Instance().GetBase<ExplainUI>(), nullptr);
    EXPECT_EQ(PiggyBankUI::RulesTexts().size(), 3u);
    UIManager::Instance().Hide<ExplainUI>();

    ui.OnTomorrow();
    EXPECT_EQ(toasts(), std::vector<std::string>{"开任意红包，均能获得金猪零钱！\n次日登录，即可立即提现哦！!"});

    int closed = 0;
    ui.callBack = [&] { ++closed; };
    host.clearCalls();
    ui.OnClose();
    // The second close finds the action already used up, so whatever waits for the panel is not
    // continued twice.
    ui.OnClose();
    EXPECT_EQ(closed, 1) << "the close action runs once";
    EXPECT_EQ(shown<PiggyBankUI>(), nullptr);
}

TEST_F(PiggyBankTest, ATierWithoutAKeyRowIsAConfigurationError) {
    // An amount without a row in the key sheet throws, so no request can go out under a wrong or
    // empty key.
    EXPECT_THROW(bank().KeyOf("1"), wex::GameError);
    EXPECT_EQ(bank().KeyOf("0.4"), "pigBank04");
}

TEST_F(PiggyBankTest, TheLinksReachThePiggyBank) {
    ASSERT_TRUE(EnvelopeLinks::Get().getPigIcon);
    // This only reports the amount. The 800 coins are not paid in, as the deposit below shows.
    EXPECT_EQ(EnvelopeLinks::Get().getPigIcon(), 800);
    EnvelopeLinks::Get().updatePiggyBank(12);
    // 888 from the new record + 12 paid in through the link = 900.
    EXPECT_EQ(HudWallet::pigDeposit(), 900);
    MainPanelLinks::openPiggyBank();
    EXPECT_NE(UIManager::Instance().GetBase<PiggyBankUI>(), nullptr);
}

}  // namespace
