// Whole roads through the real boot, played by taps on the board and on UI objects found by path:
// the withdraw panel from the HUD's cash button and from a win's envelope, a tier withdrawn on the
// desktop (no host: the chat-app account books it at once), pause and restart, out of steps and
// +10 steps for a video (the first video of a fresh install, which must pay), and out of steps,
// the fail pop-up and restart.
#include <gtest/gtest.h>

#include <string>

#include "activities/lottery/lottery_data_manger.h"
#include "activities/lottery/order_system_control.h"
#include "app/board_bot.h"
#include "gameplay/pieces/color_ball.h"
#include "real_boot_fixture.h"
#include "screens/popups/again_pop.h"
#include "screens/popups/in_game_pause.h"
#include "screens/popups/no_step_pop.h"
#include "screens/popups/pass_pop.h"
#include "wallet/fly/coin_fly.h"
#include "wallet/core/red_withdraw_data.h"
#include "wallet/envelope/open_red_popup3.h"
#include "wallet/envelope/red_two_popup.h"
#include "wallet/withdraw/withdraw_ui.h"

namespace {

class WholeRoadTest : public RealBootTest {
protected:
    // A tap on the board's best group, once the board lies still; the tapped piece's key.
    std::string tapAGroup() {
        if (!runUntil([this] { return wex::app::boardAtRest(world, *gm); }, 10)) {
            ADD_FAILURE() << "the board never came to rest";
            return "";
        }
        const auto plan = wex::app::planTap(world, *gm);
        if (!plan) {
            ADD_FAILURE() << "no group to tap";
            return "";
        }
        std::string key;
        if (auto* ball = dynamic_cast<wex::ColorBall*>(plan->piece.get())) key = wex::pieceKey(ball->ballType, ball->sort);
        tapBoard(plan->world);
        return key;
    }

    // Wins the level with one tap: the targets are set so that one piece of the tapped group's
    // kind is all that is still wanted.
    void winWithOneTap() {
        tapAWinningGroup();
        ASSERT_TRUE(runUntil([this] { return gm->OverGame; }, 5)) << "the tap won the level";
    }

    // Spends every step but one, then taps: the level runs out of steps without a win.
    void runOutOfSteps() {
        for (auto& [k, n] : gm->nowConditionR) n = 999;
        gm->RemainingSteps.set(1);
        tapAGroup();
        ASSERT_EQ(gm->RemainingSteps.value(), 0);
        ASSERT_TRUE(runUntil([this] { return shown<NoStepPop>(); }, 5)) << "the out-of-steps pop-up opens";
    }

    RedWithdrawData& wallet() { return RedWithdrawData::Instance(); }
};

// ---------------------------------------------------------------- the withdraw panel

TEST_F(WholeRoadTest, TheHudsCashButtonOpensTheWithdrawPanelWhereATierIsWithdrawnOnce) {
    boot({.level = 2});
    wallet().UpdateRedIcon(50000);  // 5 yuan of red coins
    world.tick();
    EXPECT_EQ(shownPanel<GamePanel>()->cashText->text(), "5.00<color=23>元</color>");

    tapUi<GamePanel>("Balances/cashBtn");
    runFor(0.5);
    ASSERT_TRUE(shown<WithdrawUI>()) << "the cash button opens the withdraw panel";

    // The 1-yuan tier may be withdrawn once a day.
    tapUi<WithdrawUI>("Window/Tiers/Tier3");
    ASSERT_FLOAT_EQ(shownPanel<WithdrawUI>()->currGold, 1.0f);
    const std::size_t booked = wallet().redData.records.size();
    tapUi<WithdrawUI>("Window/Withdraw");
    runFor(1.0);
    ASSERT_EQ(wallet().redData.records.size(), booked + 1) << "the withdrawal is on the record";
    const double left = wallet().RedCoin.value();
    EXPECT_DOUBLE_EQ(left, 40000) << "the tier's price is spent";

    // The panel may be behind the success dialog; what matters is that nothing more is booked.
    if (shown<WithdrawUI>()) {
        tapUi<WithdrawUI>("Window/Tiers/Tier3");
        tapUi<WithdrawUI>("Window/Withdraw");
        runFor(1.0);
    } else {
        ADD_FAILURE() << "the withdraw panel closed after one withdrawal";
    }
    EXPECT_EQ(wallet().redData.records.size(), booked + 1) << "the second tap books nothing";
    EXPECT_DOUBLE_EQ(wallet().RedCoin.value(), left);
    EXPECT_EQ(shownPanel<GamePanel>()->cashText->text(), "4.00<color=23>元</color>") << "the HUD shows the balance";
}

TEST_F(WholeRoadTest, AWinsEnvelopeWithdrawButtonOpensTheWithdrawPanel) {
    boot({.level = 2});
    gm->RemainingSteps.set(1);  // no bonus steps: the win goes straight to the sweep line
    winWithOneTap();
    ASSERT_TRUE(runUntil([this] { return shown<OpenRedPopup3>(); }, 15)) << "the win opens its envelope";
    runFor(1.0);  // it fades in
    tapUi<OpenRedPopup3>("P/Background/Defult/Open");  // a video opens it (the desktop completes at once)
    ASSERT_TRUE(runUntil([this] { return shown<RedTwoPopup>(); }, 5)) << "the envelope's second step";
    runFor(1.0);
    tapUi<RedTwoPopup>("Window/Withdraw");
    ASSERT_TRUE(runUntil([this] { return shown<WithdrawUI>(); }, 2)) << "its withdraw button opens the panel";
}

TEST_F(WholeRoadTest, TheEnvelopesWithdrawShortcutHidesItUntilThePanelCloses) {
    boot({.level = 2});
    gm->RemainingSteps.set(1);
    winWithOneTap();
    ASSERT_TRUE(runUntil([this] { return shown<OpenRedPopup3>(); }, 15));
    runFor(1.0);
    OpenRedPopup3& pop = *shownPanel<OpenRedPopup3>();
    tapUi<OpenRedPopup3>("P/Background/Defult/Withdraw");
    ASSERT_TRUE(runUntil([this] { return shown<WithdrawUI>(); }, 2)) << "the shortcut opens the withdraw panel";
    EXPECT_FALSE(pop.defult->gameObject().activeSelf()) << "the envelope steps aside";
    runFor(0.5);
    tapUi<WithdrawUI>("Window/Close");
    runFor(0.5);
    EXPECT_FALSE(shown<WithdrawUI>());
    EXPECT_TRUE(pop.defult->gameObject().activeSelf()) << "and comes back when the panel closes";
}

TEST_F(WholeRoadTest, AWinsEnvelopeFliesItsCoinsToTheHudAndThePassPopUpStartsTheNextLevel) {
    boot({.level = 2});
    gm->RemainingSteps.set(1);
    winWithOneTap();
    ASSERT_TRUE(runUntil([this] { return shown<OpenRedPopup3>(); }, 15));
    runFor(1.0);
    tapUi<OpenRedPopup3>("P/Background/Defult/Open");
    ASSERT_TRUE(runUntil([this] { return shown<RedTwoPopup>(); }, 5));
    runFor(2.5);  // the bar fills and the take button is there
    const double before = wallet().RedCoin.value();
    tapUi<RedTwoPopup>("Window/Take");
    EXPECT_GT(wallet().RedCoin.value(), before) << "the envelope is credited";
    runFor(1.5);
    ASSERT_TRUE(RedFly::instance) << "red coins flew to the HUD";
    ASSERT_FALSE(RedFly::instance->mlist.empty());
    const wex::Vec3 landed = RedFly::instance->mlist[0]->position();
    const wex::Vec3 target = ui<GamePanel>("Balances/CashTarget")->transform().position();
    EXPECT_NEAR(landed.x, target.x, 1e-3) << "on the cash counter";
    EXPECT_NEAR(landed.y, target.y, 1e-3);

    ASSERT_TRUE(runUntil([this] { return shown<PassPop>(); }, 5)) << "then the pass pop-up";
    EXPECT_EQ(OrderSystemControl::Instance().mdata.Orderlevel, 1) << "the cash-draw widget counted the pass";
    runFor(2.0);
    tapUi<PassPop>("Body/Under/Continue");
    ASSERT_TRUE(runUntil([this] { return gm->CurrentLevel == 3 && gm->level && !gm->OverGame; }, 5))
        << "the next level starts";
    waitForTaps();
}

// ---------------------------------------------------------------- pause

TEST_F(WholeRoadTest, PauseThenRestartPlaysTheLevelAgainFromItsStart) {
    boot({.level = 2});
    const int steps = gm->RemainingSteps.value();
    tapAGroup();
    ASSERT_EQ(gm->RemainingSteps.value(), steps - 1);
    runFor(0.5);

    tapUi<GamePanel>("pauseBtn");
    runFor(0.5);
    ASSERT_TRUE(shown<InGamePause>()) << "the pause button opens the pause pop-up";
    tapUi<InGamePause>("Window/Again");
    runFor(0.5);
    EXPECT_FALSE(shown<InGamePause>());
    EXPECT_EQ(gm->CurrentLevel, 2);
    EXPECT_EQ(gm->RemainingSteps.value(), steps) << "the level starts again";
    waitForTaps();
}

// ---------------------------------------------------------------- out of steps

TEST_F(WholeRoadTest, OutOfStepsAVideoGivesTenMoreStepsAndTheFirstVideoOfAnInstallCounts) {
    boot({.level = 1});
    ASSERT_FLOAT_EQ(LotteryDataManger::Instance().mdata.fillPro, 0);
    runOutOfSteps();
    tapUi<NoStepPop>("Window/Continue");
    runFor(0.5);
    EXPECT_EQ(gm->RemainingSteps.value(), 10) << "the video paid its ten steps";
    EXPECT_FALSE(shown<NoStepPop>());
    EXPECT_FALSE(gm->OverGame);
    EXPECT_GT(LotteryDataManger::Instance().mdata.fillPro, 0) << "the video filled the wheel's cash bar";
    tapAGroup();
    EXPECT_EQ(gm->RemainingSteps.value(), 9) << "the level goes on";
}

TEST_F(WholeRoadTest, OutOfStepsClosedLeadsToTheFailPopUpAndItsRestart) {
    boot({.level = 2});
    const int steps = gm->RemainingSteps.value();
    runOutOfSteps();
    tapUi<NoStepPop>("Window/Close");
    ASSERT_TRUE(runUntil([this] { return shown<AgainPop>(); }, 2)) << "closing it opens the fail pop-up";
    tapUi<AgainPop>("Window/Again");
    runFor(0.5);
    EXPECT_FALSE(shown<AgainPop>());
    EXPECT_EQ(gm->CurrentLevel, 2);
    EXPECT_EQ(gm->RemainingSteps.value(), steps) << "the level starts again";
    waitForTaps();
}

}  // namespace
