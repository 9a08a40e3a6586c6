// The piggy bank through the real boot: a won level's envelope pays its pig coins into the piggy
// bank and the HUD shows them; on a later day a full piggy bank opens by itself and withdraws one
// tier once, booking one record; the HUD's and the main screen's buttons open it. On the host,
// the money cases: a double tap, a repeated answer and a failure followed by a success each book
// at most one withdrawal.
#include <gtest/gtest.h>

#include "app/board_bot.h"
#include "bridge/wechat_android_helps.h"
#include "gameplay/pieces/color_ball.h"
#include "real_boot_fixture.h"
#include "screens/main/main_panel.h"
#include "wallet/envelope/open_red_popup3.h"
#include "wallet/envelope/red_two_popup.h"
#include "wallet/piggy/piggy_bank_data.h"
#include "wallet/piggy/piggy_bank_ui.h"

namespace {

class PiggyRoadTest : public RealBootTest {
protected:
    static inline const wex::DateTime kDay1{2024, 3, 10, 12, 0, 0, wex::DateTimeKind::Utc};

    PiggyBankData& bank() { return PiggyBankData::Instance(); }
    void setDay(double days) { device_.set(kDay1 + wex::TimeSpan::FromDays(days)); }

    // Wins the level with one tap (only one piece of the tapped group's kind is still wanted).
    void winWithOneTap() {
        tapAWinningGroup();
        ASSERT_TRUE(runUntil([this] { return gm->OverGame; }, 5)) << "the tap won the level";
    }

    // A full piggy bank on day 2 opens by itself when pig coins are paid in.
    void fillOnTheNextDay() {
        setDay(1);
        bank().UpdatePiggyBank(30000);
        ASSERT_TRUE(runUntil([this] { return shown<PiggyBankUI>(); }, 1)) << "the full piggy bank opens by itself";
        runFor(1.0);  // it fades in and starts
    }

    // The account's start-up on the host: the server coins are cleared, then the login is
    // checked; the host says the player is logged in.
    void logInOnTheHost() {
        ASSERT_EQ(host.callCount("CleanHbCoin"), 1u);
        replyChat(true, "ok");
        ASSERT_EQ(host.callCount("IsWXLogin"), 1u);
        replyChat(true, "1");
        ASSERT_TRUE(WeChatContral::Instance().mWexinIsLogin.value());
    }
    void replyChat(bool success, const std::string& text) {
        host.reply(WeChat_AndroidHelps::kObjectName, success ? "OnCompleteCallback" : "OnFaildCallback", text);
        world.tick();
    }

    wex::ScopedZoneOffset zone_{0};
    wex::ScopedDeviceClock device_{kDay1};
};

TEST_F(PiggyRoadTest, AWonLevelsEnvelopePaysItsPigCoinsIntoThePiggyBankAndTheHudShowsThem) {
    boot({.level = 2});
    EXPECT_EQ(ui<GamePanel>("pigBtn/pigText")->GetComponent<wex::Text>()->text(), "888");
    gm->RemainingSteps.set(1);
    winWithOneTap();
    ASSERT_TRUE(runUntil([this] { return shown<OpenRedPopup3>(); }, 15)) << "the win opens its envelope";
    runFor(1.0);
    tapUi<OpenRedPopup3>("P/Background/Defult/Open");
    ASSERT_TRUE(runUntil([this] { return shown<RedTwoPopup>(); }, 5));
    RedTwoPopup& second = *shownPanel<RedTwoPopup>();
    EXPECT_TRUE(second.pigAdd->gameObject().activeSelf()) << "the pig-coin line is shown";
    EXPECT_EQ(second.txtPigAdd->text(), "+800") << "the install's first pig coins";
    EXPECT_EQ(bank().pigData.deposit, 888 + 800);
    EXPECT_FALSE(shown<PiggyBankUI>()) << "a fresh install counts its first day as withdrawn";
    runFor(2.5);
    tapUi<RedTwoPopup>("Window/Take");
    runFor(1.0);
    EXPECT_EQ(ui<GamePanel>("pigBtn/pigText")->GetComponent<wex::Text>()->text(), "1688");
}

TEST_F(PiggyRoadTest, OnALaterDayTheFullPiggyBankWithdrawsOneTierOnceAndBooksOneRecord) {
    boot({.level = 2});
    fillOnTheNextDay();
    PiggyBankUI& panel = *shownPanel<PiggyBankUI>();
    ASSERT_TRUE(panel.btnWD->gameObject().activeSelf());
    tapUi<PiggyBankUI>("Window/Tiers/Tier05");
    EXPECT_EQ(panel.pitchTgl, "0.5");
    tapUi<PiggyBankUI>("Window/Withdraw");  // the desktop's account pays at once
    ASSERT_EQ(bank().pigData.records.size(), 1u);
    EXPECT_FLOAT_EQ(bank().pigData.records[0].rmb, 0.5f);
    EXPECT_EQ(bank().pigData.deposit, 888 + 30000 - 5000 + 1500);
    EXPECT_EQ(bank().AddCashSucNums(0.5f), 1);
    EXPECT_TRUE(panel.btnTomorrow->gameObject().activeSelf()) << "come back tomorrow";
    EXPECT_FALSE(panel.btnWD->gameObject().activeSelf());
    runFor(1.0);
    tapUi<PiggyBankUI>("Window/Tomorrow");
    EXPECT_EQ(bank().pigData.records.size(), 1u) << "the come-tomorrow button withdraws nothing";

    // The same day, another payment does not open it; the next day the withdrawal is back.
    tapUi<PiggyBankUI>("Window/Close");
    runFor(1.0);
    EXPECT_FALSE(shown<PiggyBankUI>());
    bank().UpdatePiggyBank(100);
    runFor(0.5);
    EXPECT_FALSE(shown<PiggyBankUI>()) << "withdrawn today: no automatic opening";
    setDay(2);
    tapUi<GamePanel>("pigBtn");
    ASSERT_TRUE(runUntil([this] { return shown<PiggyBankUI>(); }, 1)) << "the HUD's button opens it";
    EXPECT_TRUE(panel.btnWD->gameObject().activeSelf());
}

TEST_F(PiggyRoadTest, TheMainScreensButtonOpensThePiggyBank) {
    boot({.level = 2});
    shownPanel<GamePanel>()->nextBtn->onClick().invoke();  // the HUD's "返回"
    ASSERT_TRUE(runUntil([this] { return shown<MainPanel>(); }, 3)) << "the main screen";
    runFor(1.5);
    tapUi<MainPanel>("PigParent/Pig");
    ASSERT_TRUE(runUntil([this] { return shown<PiggyBankUI>(); }, 1));
    EXPECT_TRUE(shownPanel<PiggyBankUI>()->btnTomorrow->gameObject().activeSelf()) << "the install's first day";
}

TEST_F(PiggyRoadTest, OnTheHostEachMoneyCaseBooksAtMostOneWithdrawal) {
    host.setPresent(true);
    boot({.level = 2, .waitForTaps = false});
    runFor(1.0);
    logInOnTheHost();
    waitForTaps();  // the level's start banner lets go of the input
    fillOnTheNextDay();
    const int full = bank().pigData.deposit;

    // A double tap: one request.
    host.clearCalls();
    tapUi<PiggyBankUI>("Window/Withdraw");
    tapUi<PiggyBankUI>("Window/Withdraw");
    EXPECT_EQ(host.callCount("wxTixian"), 1u);
    // A failure, then a success with nothing waiting: nothing booked.
    replyChat(false, "network down");
    replyChat(true, "ok");
    EXPECT_TRUE(bank().pigData.records.empty());
    EXPECT_EQ(bank().pigData.deposit, full);
    // Again, paid, and the answer repeated: one booking.
    runFor(0.5);
    tapUi<PiggyBankUI>("Window/Withdraw");
    replyChat(true, "ok");
    replyChat(true, "ok");
    EXPECT_EQ(bank().pigData.records.size(), 1u);
    EXPECT_EQ(bank().pigData.deposit, full - 3000 + 1500);
    EXPECT_FALSE(shownPanel<PiggyBankUI>()->btnWD->gameObject().activeSelf()) << "the day is withdrawn";
}

}  // namespace
