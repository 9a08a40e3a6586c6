// The cat tasks and the treasure boxes through the real boot, played by taps: the HUD's cat
// button and its tip, both tasks claimed once a day (from the queue toward 188 yuan, or as a red
// envelope once the queue has no amount left), the star-light box that a won level makes due and
// the pass pop-up's continue opens, the challenge box from the main screen and from the pass
// pop-up, the star-box icons, and the older opening's double video.
#include <gtest/gtest.h>

#include <string>

#include "activities/cat/cat_manager.h"
#include "activities/cat/cat_panel.h"
#include "activities/collectable_links.h"
#include "screens/hud/treasure.h"
#include "screens/popups/reward_pop.h"
#include "activities/treasure/treasure_pop.h"
#include "app/board_bot.h"
#include "bridge/android_helper.h"
#include "gameplay/pieces/color_ball.h"
#include "foundation/ui/ui_extension.h"
#include "gameplay/progress/data_manager.h"
#include "real_boot_fixture.h"
#include "screens/main/main_panel.h"
#include "screens/popups/pass_pop.h"
#include "wallet/core/red_withdraw_data.h"
#include "wallet/envelope/open_red_popup3.h"
#include "wallet/envelope/red_two_popup.h"
#include "wallet/largecash/large_cash_data_control.h"

namespace {

// Drives the cat tasks and the treasure boxes through the full boot and compares three things:
// what the panels show, what the live data holds and what was saved. Tests usually boot, write the
// live counters to just below or at a target, then act by taps and let time pass with runFor or
// runUntil. The stored readers load the record again, so a change made only in memory does not
// pass for a saved one. The large-cash control is a singleton, so it is dropped before and after
// each test to keep its total from leaking into the next.
class CatTreasureRoadTest : public RealBootTest {
protected:
    CatTreasureRoadTest() { LargeCashDataControl::Depose(); }
    ~CatTreasureRoadTest() override {
        // The boot goes first, so its panels and managers are gone before the singleton and the
        // links they use are reset.
        boot_.reset();
        LargeCashDataControl::Depose();
        ActivityPanelLinks::Reset();
    }

    wex::CatData& cats() { return wex::CatManager::Instance().catData; }
    wex::GameData& progress() { return wex::DataManager::Instance().data; }
    // The running large-cash total. Tests compare differences from an earlier reading, never the
    // absolute value.
    float meter() { return LargeCashDataControl::Instance().mData.totalNum; }
    // Returns a fresh copy from the store, not the live object. A record must already have been
    // saved, because the load result is dereferenced directly.
    wex::CatData storedCats() {
        return *wex::RecordStore::current().TryLoad<wex::CatData>(wex::CatManager::kRecordKey);
    }
    wex::GameData storedProgress() { return *wex::RecordStore::current().TryLoad<wex::GameData>("PlayerData_NoMain"); }

    // The shown state of a task button: 0 claimable, 1 in progress, 2 claimed, -1 none shown.
    int taskState(int task) {
        wex::GameObject* btn = ui<CatPanel>(task == 1 ? "Window/Task1/Btn" : "Window/Task2/Btn");
        if (!btn) return -1;
        // The index of the first active child is the state, so the order of the button's children
        // carries the meaning: inactive, active, inactive gives 1, a task in progress.
        for (int i = 0; i < btn->transform().childCount(); ++i)
            if (btn->transform().child(i)->gameObject().activeSelf()) return i;
        return -1;
    }
    // A missing tip object counts as not shown, so a false result does not prove that the HUD has
    // one.
    bool catTipShown() {
        wex::GameObject* tip = ui<GamePanel>("CatBtn/tip");
        return tip && tip->activeSelf();
    }
    // A failed ASSERT here leaves only this helper; the calling test goes on with its next line.
    void openCatPanelFromHud() {
        tapUi<GamePanel>("CatBtn");
        runFor(0.5);
        ASSERT_TRUE(shown<CatPanel>()) << "the HUD's cat button opens the cat panel";
    }

    // Wins the running level with one tap (only the tapped group's kind is still wanted), takes
    // the win envelope and waits for the pass pop-up.
    void winToPassPop() {
        gm->RemainingSteps.set(1);  // no bonus steps: the win goes straight to the sweep line
        tapAWinningGroup();
        ASSERT_TRUE(runUntil([this] { return shown<OpenRedPopup3>(); }, 15)) << "the win opens its envelope";
        runFor(1.0);
        tapUi<OpenRedPopup3>("P/Background/Defult/Open");
        ASSERT_TRUE(runUntil([this] { return shown<RedTwoPopup>(); }, 5));
        runFor(2.5);
        tapUi<RedTwoPopup>("Window/Take");
        ASSERT_TRUE(runUntil([this] { return shown<PassPop>(); }, 5)) << "then the pass pop-up";
        runFor(2.0);
    }

    // Leaves the running level through the HUD. Tests that need the main screen's own challenge
    // button start here, with no level loaded behind it.
    void leaveToMainScreen() {
        tapUi<GamePanel>("nextBtn");
        ASSERT_TRUE(runUntil([this] { return shown<MainPanel>(); }, 2)) << "the next button leads to the main screen";
        runFor(1.0);
    }
};

// ---------------------------------------------------------------- cat tasks

TEST_F(CatTreasureRoadTest, TheVideoEnvelopeTaskIsClaimedOnceFromTheHudsCatButtonAndPaysTheQueuesFirstAmount) {
    boot({.level = 2});
    // A copy, so the expected amounts stay fixed whatever a claim does to the live queue.
    const auto queue = cats().taskGets;
    ASSERT_GE(queue.size(), 2u);
    cats().now[0] = wex::CatManager::kTask1Target;
    // The counter above is a plain write that notifies nobody, so the manager is asked to look at
    // the tasks again and light the tip.
    wex::CatManager::Instance().CanGet(false);
    EXPECT_TRUE(catTipShown()) << "a claimable task lights the HUD's cat tip";

    openCatPanelFromHud();
    CatPanel& panel = *shownPanel<CatPanel>();
    EXPECT_EQ(taskState(1), 0) << "task 1 is claimable";
    EXPECT_EQ(taskState(2), 1) << "task 2 is in progress";
    EXPECT_EQ(panel.nowTask1->text(), "(10/10)");
    EXPECT_EQ(panel.nowTask2->text(), "(0/100)");
    EXPECT_EQ(panel.task1->text(), std::to_string(queue[0].GetM) + "元");
    EXPECT_EQ(panel.task2->text(), std::to_string(queue[1].GetM) + "元");
    EXPECT_EQ(panel.moneyText->text(), "0/188");

    tapUi<CatPanel>("Window/Task1/Btn");
    // One second is enough for the goal's fill, which takes 0.5 s, to settle before it is compared
    // below.
    runFor(1.0);
    EXPECT_EQ(cats().CatMoney, queue[0].GetM) << "the claim pays the queue's first amount";
    EXPECT_TRUE(cats().IsGet[0]);
    EXPECT_EQ(cats().GetTimes, 1);
    EXPECT_EQ(storedCats().CatMoney, queue[0].GetM) << "and is saved at once";
    EXPECT_EQ(taskState(1), 2) << "task 1 shows claimed";
    EXPECT_EQ(panel.moneyText->text(), std::to_string(queue[0].GetM) + "/188");
    // The goal is 188, so an amount of 30 would leave the fill at 30 / 188, about 0.16.
    EXPECT_NEAR(panel.pro->fillAmount(), queue[0].GetM / 188.0f, 1e-4) << "the goal's fill caught up in 0.5 s";
    EXPECT_FALSE(catTipShown()) << "nothing left to claim: the tip goes out";

    // A tap on a claimed task leaves the panel open, unlike a tap on a task in progress, which
    // closes it.
    tapUi<CatPanel>("Window/Task1/Btn");
    runFor(0.5);
    EXPECT_EQ(cats().CatMoney, queue[0].GetM) << "a second claim the same day pays nothing";
    EXPECT_EQ(cats().GetTimes, 1);
    EXPECT_TRUE(shown<CatPanel>());
}

TEST_F(CatTreasureRoadTest, ClearedCatsCompleteTaskTwoWhichOpensThePanelOnceARunAndPaysTheQueuesSecondAmount) {
    boot({.level = 2});
    const auto queue = cats().taskGets;
    // One short of the target, so the next counted cat takes it from 99 to 100 and makes the task
    // claimable.
    cats().now[1] = wex::CatManager::kTask2Target - 1;
    wex::CountClearedCat();  // the hundredth cat
    runFor(0.5);
    ASSERT_TRUE(shown<CatPanel>()) << "the first ready task of the run opens the panel by itself";
    EXPECT_EQ(cats().now[1], 100);
    EXPECT_EQ(taskState(2), 0);
    tapUi<CatPanel>("Window/Close");
    runFor(0.5);
    EXPECT_FALSE(shown<CatPanel>());

    // The task is still unclaimed and ready, so only the once-a-run rule keeps the panel closed
    // this time.
    wex::CountClearedCat();
    runFor(0.5);
    EXPECT_FALSE(shown<CatPanel>()) << "later ones only light the tip";
    EXPECT_TRUE(catTipShown());

    openCatPanelFromHud();
    tapUi<CatPanel>("Window/Task2/Btn");
    runFor(1.0);
    // Task 1 has not been claimed, yet task 2 takes the second entry: the amount follows the
    // task's place in the queue, not the order of the claims.
    EXPECT_EQ(cats().CatMoney, queue[1].GetM) << "task 2 pays the queue's second amount";
    EXPECT_TRUE(cats().IsGet[1]);
    EXPECT_FALSE(cats().IsGet[0]);
    EXPECT_EQ(storedCats().IsGet[1], true);
    tapUi<CatPanel>("Window/Task2/Btn");
    runFor(0.5);
    EXPECT_EQ(cats().CatMoney, queue[1].GetM) << "once a day";
}

TEST_F(CatTreasureRoadTest, ATapOnATaskInProgressClosesThePanelAndPaysNothing) {
    boot({.level = 2});
    openCatPanelFromHud();
    EXPECT_EQ(taskState(1), 1);
    tapUi<CatPanel>("Window/Task1/Btn");
    runFor(0.5);
    // Closing is the whole effect of this tap; the checks below make sure that no money moved and
    // that the task is still open for a later claim.
    EXPECT_FALSE(shown<CatPanel>());
    EXPECT_EQ(cats().CatMoney, 0);
    EXPECT_FALSE(cats().IsGet[0]);
}

TEST_F(CatTreasureRoadTest, WithTheQueueUsedUpATaskPaysASmallRedEnvelopeCreditedOnceWhenItCloses) {
    boot({.level = 2});
    // Emptied after the boot, which fills the queue, and before the panel opens, because the icons
    // are checked as soon as it is up.
    cats().taskGets.clear();
    cats().now = {wex::CatManager::kTask1Target, wex::CatManager::kTask2Target};
    openCatPanelFromHud();
    EXPECT_TRUE(ui<CatPanel>("Window/Task1/hb1")->activeSelf()) << "both slots show the envelope icon";
    EXPECT_TRUE(ui<CatPanel>("Window/Task2/hb2")->activeSelf());
    const double before = RedWithdrawData::Instance().RedCoin.value();

    tapUi<CatPanel>("Window/Task1/Btn");
    ASSERT_TRUE(runUntil([this] { return shown<RedTwoPopup>(); }, 2)) << "the claim opens a red envelope";
    // The claim is on disk while the envelope is still open, so the task already counts as claimed
    // before any coin is credited.
    EXPECT_TRUE(storedCats().IsGet[0]) << "the claim is saved before the envelope is taken";
    // Kept by value, because the credit is compared after the envelope has closed.
    const float reward = shownPanel<RedTwoPopup>()->reward;
    EXPECT_GE(reward, CatPanel::kEnvelopeMin);
    EXPECT_LE(reward, CatPanel::kEnvelopeMax);
    EXPECT_DOUBLE_EQ(RedWithdrawData::Instance().RedCoin.value(), before) << "nothing is credited before it closes";
    runFor(2.5);
    tapUi<RedTwoPopup>("Window/Take");
    runFor(0.5);
    EXPECT_DOUBLE_EQ(RedWithdrawData::Instance().RedCoin.value(), before + reward) << "its close credits it";
    EXPECT_EQ(cats().CatMoney, 0) << "the goal does not grow";

    tapUi<CatPanel>("Window/Task1/Btn");
    runFor(0.5);
    EXPECT_FALSE(shown<RedTwoPopup>()) << "a claimed task opens no second envelope";
    EXPECT_DOUBLE_EQ(RedWithdrawData::Instance().RedCoin.value(), before + reward);
}

TEST_F(CatTreasureRoadTest, WithOneAmountLeftTaskOneTakesItAndTaskTwoPaysAnEnvelope) {
    boot({.level = 2});
    // With a single entry, task 1 at index 0 still has an amount and task 2 at index 1 has none,
    // so the two slots show different rewards in one panel.
    cats().taskGets.resize(1);
    cats().now = {wex::CatManager::kTask1Target, wex::CatManager::kTask2Target};
    openCatPanelFromHud();
    EXPECT_TRUE(ui<CatPanel>("Window/Task1/CatM1")->activeSelf());
    EXPECT_TRUE(ui<CatPanel>("Window/Task2/hb2")->activeSelf());
    EXPECT_FALSE(ui<CatPanel>("Window/Task2/CatM2")->activeSelf());
    const int first = cats().taskGets[0].GetM;
    // Task 2 goes first on purpose: if it took whatever amount was left, task 1 would find the
    // queue empty afterwards.
    tapUi<CatPanel>("Window/Task2/Btn");
    ASSERT_TRUE(runUntil([this] { return shown<RedTwoPopup>(); }, 2)) << "task 2 pays an envelope";
    EXPECT_EQ(cats().CatMoney, 0);
    // Claims paid by an envelope do not advance this counter; it moves only when an amount from
    // the queue is paid.
    EXPECT_EQ(cats().GetTimes, 0);
    runFor(2.5);
    tapUi<RedTwoPopup>("Window/Take");
    runFor(0.5);
    tapUi<CatPanel>("Window/Task1/Btn");
    runFor(1.0);
    EXPECT_EQ(cats().CatMoney, first) << "task 1 still takes the last amount";
}

TEST_F(CatTreasureRoadTest, NoCatTipOrPanelWhileTheLevelIsOver) {
    boot({.level = 2});
    cats().now[0] = wex::CatManager::kTask1Target;
    gm->OverGame = true;
    // The task is ready and the tip and panel are both possible here, so the over flag alone has
    // to hold them back.
    wex::CatManager::Instance().CanGet(true);
    runFor(0.5);
    EXPECT_FALSE(shown<CatPanel>());
    EXPECT_FALSE(catTipShown());
    gm->OverGame = false;
}

// ---------------------------------------------------------------- treasure boxes

TEST_F(CatTreasureRoadTest, TheHudsStarBoxIconShowsTheStarsTowardTheNextBoxAndTheBoxesWaiting) {
    boot({.level = 2});
    auto* icon = ui<GamePanel>("TreasureBtn")->GetComponent<Treasure>();
    ASSERT_NE(icon, nullptr) << "the HUD's star-box button carries the icon";
    // The first entry is the number of stars the next box needs, the 3 in the "2/3" expected
    // below.
    progress().BXLevek = {3};
    // Must be set before the stars change: the icon reacts to the change at once and starts its
    // fill from this count, 1 / 3, not from zero.
    icon->oldTreasure = 1;
    gm->StarShineStarSub.set(2);  // the icon follows the stars
    EXPECT_EQ(icon->Numtext->text(), "2/3");
    EXPECT_NEAR(icon->pro->fillAmount(), 1 / 3.0f, 1e-4) << "the fill starts at the count shown last";
    // A 1 s delay and a 1 s fill make 2 s; the extra 0.2 s is margin for whole frames.
    runFor(2.2);
    EXPECT_NEAR(icon->pro->fillAmount(), 2 / 3.0f, 1e-4) << "and catches up after 1 s, in 1 s";
    EXPECT_EQ(Treasure::HintText(2, 3), "再过<color=#FF0E07><size=28>1</size></color>关开宝箱，可获得<color=#FF0E07>现金奖励</color>！");
    EXPECT_EQ(Treasure::HintText(3, 3), "点击【打开宝箱】可获得现金奖励！");

    gm->StarShineStarSub.set(25);
    EXPECT_EQ(icon->tipText->text(), "剩余2个");
    // The bubble is hidden and shown through the canvas group on the text's parent, so the
    // object's active flag would not tell the two apart.
    EXPECT_TRUE(UIExtension::IsShowCanvasGroup(icon->tipText->transform().parent())) << "the bubble shows";
    EXPECT_TRUE(icon->animator->getBool("canShake"));
    EXPECT_TRUE(icon->effectTran->gameObject().activeSelf());
    gm->StarShineStarSub.set(0);
    EXPECT_FALSE(icon->animator->getBool("canShake"));
    EXPECT_FALSE(UIExtension::IsShowCanvasGroup(icon->tipText->transform().parent()));
}

TEST_F(CatTreasureRoadTest, AWonLevelThatReachesTheStarTargetOpensTheStarBoxOnContinueAndPaysItsCashOnce) {
    boot({.level = 2});
    // Two targets, so the test can see that exactly the first is removed and the 4 stays for the
    // next box.
    progress().BXLevek = {3, 4};
    gm->StarShineStarSub.set(2);  // this win is the third star
    const float before = meter();
    winToPassPop();
    // Measured before continue is tapped: the win itself pays, and the box that opens later only
    // displays the amount.
    const float paid = meter() - before;
    EXPECT_GT(paid, 0) << "the due box's cash goes to the large-cash meter";
    EXPECT_EQ(progress().BXLevek, (std::vector<int>{4})) << "its target is taken";

    tapUi<PassPop>("Body/Under/Continue");
    ASSERT_TRUE(runUntil([this] { return shown<TreasurePop>(); }, 2)) << "continue opens the star-light box";
    runFor(1.2);
    TreasurePop& pop = *shownPanel<TreasurePop>();
    // Since the cash was paid with the win, the box appears in its opened state, with no open
    // button to tap and nothing left to grant.
    EXPECT_TRUE(pop.starOpen->gameObject().activeSelf()) << "already opened";
    EXPECT_FALSE(pop.openBtn->gameObject().activeSelf());
    EXPECT_TRUE(pop.happyBtn->gameObject().activeSelf());
    EXPECT_EQ(pop.addText->text(), TreasurePop::AmountText(paid)) << "showing the cash the pass paid";
    EXPECT_EQ(gm->StarShineStarSub.value(), 0) << "the stars start again";
    EXPECT_EQ(storedProgress().StarshineStar, 0);
    EXPECT_FLOAT_EQ(pop.starOpen->child(0)->localScale().x, TreasurePop::kStarPrizeScale) << "the prize rose out";

    tapUi<TreasurePop>("Window/Happy");
    // Three conditions together mean the next level is really running: the number moved from 2 to
    // 3, a level is loaded and the over flag is down.
    ASSERT_TRUE(runUntil([this] { return gm->CurrentLevel == 3 && gm->level && !gm->OverGame; }, 5))
        << "its close starts the next level";
    waitForTaps();
    EXPECT_FALSE(shown<TreasurePop>());
    // Compared again after the close, so a second payment by the pop-up or by its closing would
    // show up here.
    EXPECT_FLOAT_EQ(meter() - before, paid) << "the box paid once";
}

TEST_F(CatTreasureRoadTest, TheMainScreensChallengeButtonOpensTheChallengeBoxWhichPaysOnceAndLeavesTheMainScreenUp) {
    boot({.level = 2});
    leaveToMainScreen();
    progress().ChallengeStar = 9;
    tapUi<MainPanel>("ChallengeParent/Challenge");
    runFor(0.5);
    EXPECT_FALSE(shown<TreasurePop>()) << "below 10 challenge stars the button does nothing";

    // Two above the price, so the 2 left after opening proves that 10 are subtracted and the
    // counter is not simply cleared.
    progress().ChallengeStar = 12;
    const float before = meter();
    tapUi<MainPanel>("ChallengeParent/Challenge");
    ASSERT_TRUE(runUntil([this] { return shown<TreasurePop>(); }, 1));
    runFor(0.5);
    TreasurePop& pop = *shownPanel<TreasurePop>();
    EXPECT_TRUE(pop.challengeClose->gameObject().activeSelf()) << "the closed challenge box";
    EXPECT_EQ(pop.doublePoint, "level_box_video");
    tapUi<TreasurePop>("Window/Open");
    runFor(1.2);
    const float paid = meter() - before;
    EXPECT_GT(paid, 0) << "the challenge box pays one large-cash amount";
    EXPECT_EQ(pop.addText->text(), TreasurePop::AmountText(paid));
    EXPECT_EQ(progress().ChallengeStar, 2) << "it spends 10 challenge stars";
    EXPECT_EQ(storedProgress().ChallengeStar, 2) << "saved at once";
    EXPECT_TRUE(pop.challengeOpen->gameObject().activeSelf());
    // Called directly to test the method's own guard against opening twice, without depending on
    // whether the button can still be tapped.
    pop.OpenFunTow();  // a second open of the same opening
    EXPECT_EQ(progress().ChallengeStar, 2);
    EXPECT_FLOAT_EQ(meter() - before, paid) << "pays nothing more";

    tapUi<TreasurePop>("Window/Happy");
    runFor(1.0);
    EXPECT_FALSE(shown<TreasurePop>());
    EXPECT_TRUE(shown<MainPanel>()) << "the main screen stays";
    // From the main screen the close must not start a level, whereas the same box opened from the
    // pass pop-up does.
    EXPECT_FALSE(gm->level) << "no level loads behind it";
    EXPECT_FLOAT_EQ(meter() - before, paid);
}

TEST_F(CatTreasureRoadTest, ThePassPopUpsChallengeButtonOpensTheChallengeBoxWhoseCloseStartsTheNextLevel) {
    boot({.level = 2});
    // Starts one short, so the star earned by this win is what makes the button usable.
    progress().ChallengeStar = 9;  // the win makes it 10
    winToPassPop();
    ASSERT_EQ(progress().ChallengeStar, 10);
    const float before = meter();
    PassPop& pass = *shownPanel<PassPop>();
    ASSERT_TRUE(pass.cstarBtn);
    // Fires the button's click event directly instead of tapping its place on the screen.
    pass.cstarBtn->onClick().invoke();
    ASSERT_TRUE(runUntil([this] { return shown<TreasurePop>(); }, 1));
    runFor(0.5);
    tapUi<TreasurePop>("Window/Open");
    runFor(1.2);
    // Exactly 10 were held and 10 spent, so the count reaches zero.
    EXPECT_EQ(progress().ChallengeStar, 0);
    EXPECT_GT(meter(), before);
    tapUi<TreasurePop>("Window/Happy");
    ASSERT_TRUE(runUntil([this] { return gm->CurrentLevel == 3 && gm->level && !gm->OverGame; }, 5))
        << "its close starts the next level";
    runFor(0.5);
    EXPECT_FALSE(shown<PassPop>()) << "and takes the pass pop-up under it away";
}

TEST_F(CatTreasureRoadTest, TheOlderOpeningsDoubleVideoGrantsOnePropOncePerOpeningAndNeverAfterTheClose) {
    // Made present before the boot; the video requests below are counted by this host and answered
    // through its replies.
    host.setPresent(true);
    boot({.level = 2});
    leaveToMainScreen();
    // Enough for both openings in this test: the first takes it from 20 to 10, the second uses the
    // rest.
    progress().ChallengeStar = 20;
    tapUi<MainPanel>("ChallengeParent/Challenge");
    ASSERT_TRUE(runUntil([this] { return shown<TreasurePop>(); }, 1));
    runFor(0.5);
    TreasurePop& pop = *shownPanel<TreasurePop>();
    // The other way to open the box: it grants a prop and offers the double video, whereas the
    // openings tested above pay large cash.
    pop.OpenFun();
    runFor(1.2);
    ASSERT_TRUE(pop.doubleBtn->gameObject().activeSelf()) << "the older opening offers the double";
    EXPECT_EQ(progress().ChallengeStar, 10);
    const wex::GameData granted = progress();  // the opening's own prop is in
    // Adds up the three prop counters, so one extra prop is seen whichever kind was granted.
    auto props = [](const wex::GameData& d) { return d.addStepN + d.addBombN + d.addRefreshN; };

    tapUi<TreasurePop>("Window/Double");
    ASSERT_EQ(host.callCount("showRwAd"), 1u) << "the double plays a rewarded video";
    host.reply(AndroidHelper::kObjectName, "AdErrorCallback");
    world.tick();
    EXPECT_EQ(props(progress()), props(granted)) << "a failed video pays nothing";
    EXPECT_TRUE(shown<TreasurePop>());

    // The failed video did not use up the double, so the same opening may ask again.
    tapUi<TreasurePop>("Window/Double");
    host.reply(AndroidHelper::kObjectName, "AdCompleteCallback");
    // The same completion is delivered twice; the sum must still rise by only one.
    host.reply(AndroidHelper::kObjectName, "AdCompleteCallback");
    world.tick();
    world.tick();
    EXPECT_EQ(props(progress()), props(granted) + 1) << "one more prop, once";
    runFor(0.5);
    EXPECT_FALSE(shown<TreasurePop>()) << "the double closes the pop-up";
    ASSERT_TRUE(shown<RewardPop>()) << "and shows the doubled prop";
    tapUi<RewardPop>("Window/Get");
    runFor(0.5);

    // A new opening whose double video answers only after the pop-up closed.
    tapUi<MainPanel>("ChallengeParent/Challenge");
    ASSERT_TRUE(runUntil([this] { return shown<TreasurePop>(); }, 1));
    runFor(0.5);
    pop.OpenFun();
    runFor(1.2);
    // The baseline is read after the second opening has granted its own prop, so only the late
    // reply could change it.
    const int afterSecond = props(progress());
    tapUi<TreasurePop>("Window/Double");
    // The close comes between the request and its answer, so the completion arrives when the
    // pop-up is gone and must be dropped.
    tapUi<TreasurePop>("Window/Happy");
    runFor(0.5);
    host.reply(AndroidHelper::kObjectName, "AdCompleteCallback");
    world.tick();
    EXPECT_EQ(props(progress()), afterSecond) << "a late reply pays nothing";
}

}  // namespace
