// The lottery wheel through the real boot: a ticket won in a level is drawn on the wheel the main
// screen opens, one draw spins the wheel to the slot of the prize it pays, and the prize is paid
// once; the cash draw of a full bar; the draw's checks (tickets short, the day's cash draw done);
// the openers (main screen, map ticket, cash-draw widget); and the widget's count on the main
// screen.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <optional>
#include <vector>

#include "activities/lottery/lottery_data_manger.h"
#include "activities/lottery/lottery_panel.h"
#include "activities/lottery/lottery_tip_panels.h"
#include "activities/lottery/order_system.h"
#include "activities/lottery/order_system_control.h"
#include "app/board_bot.h"
#include "gameplay/pieces/money_ball.h"
#include "gameplay/progress/data_manager.h"
#include "bridge/wechat_contral.h"
#include "real_boot_fixture.h"
#include "screens/popups/reward_pop.h"
#include "screens/main/main_panel.h"
#include "screens/map/infinite_scroll_view.h"
#include "screens/map/level_items.h"
#include "screens/popups/join_pop.h"
#include "wallet/core/red_withdraw_data.h"
#include "wallet/envelope/red_two_popup.h"
#include "wallet/largecash/large_cash_data_control.h"
#include "wallet/largecash/large_cash_two_panel.h"

namespace {

using AwardType = LotteryDataManger::AwardType;

class LotteryRoadTest : public RealBootTest {
protected:
    LotteryDataManger& lottery() { return LotteryDataManger::Instance(); }
    RedWithdrawData& wallet() { return RedWithdrawData::Instance(); }
    LargeCashDataControl& meter() { return LargeCashDataControl::Instance(); }
    LotteryPanel* wheel() { return shownPanel<LotteryPanel>(); }
    std::vector<int>& progressTicketLevels() { return wex::DataManager::Instance().data.TicketLevel; }

    // The ticket ball of the running level, once the board lies still.
    wex::TicketBall* ticketOnTheBoard() {
        if (!runUntil([this] { return wex::app::boardAtRest(world, *gm); }, 10)) return nullptr;
        wex::Transform* all = gm->allBallParent.get();
        if (!all) return nullptr;
        for (int i = 0; i < all->childCount(); ++i)
            if (auto* t = all->child(i)->GetComponent<wex::TicketBall>(); t && t->gameObject().activeInHierarchy())
                return t;
        return nullptr;
    }

    // Leaves the level for the main screen through the HUD's next button.
    void toTheMainScreen() {
        // A ticket won shows its reward pop-up over the HUD first: the player closes it.
        if (shown<RewardPop>()) {
            tapUi<RewardPop>("Window/Get");
            runFor(0.5);
        }
        tapUi<GamePanel>("nextBtn");
        ASSERT_TRUE(runUntil([this] { return shown<MainPanel>(); }, 3)) << "the next button shows the main screen";
    }

    // The prize id whose slot the wheel stopped at.
    std::optional<int> stoppedAt() {
        LotteryPanel* p = UIManager::Instance().GetBase<LotteryPanel>();
        const float z = p->transTurntableTrans->localRotation();
        for (int id = 0; id <= static_cast<int>(p->mlotteryConfig.size()); ++id)
            if (std::fabs(z - static_cast<float>(p->TurnDegrees(id))) < 0.01f) return id;
        return std::nullopt;
    }

    void openTheWheelFromTheMainScreen() {
        tapUi<MainPanel>("LotteryParent/Lottery");
        ASSERT_TRUE(runUntil([this] { return wheel() != nullptr; }, 2)) << "the main screen's button opens the wheel";
    }

    // The first tap on the draw button of a fresh install logs in to the chat app and draws nothing.
    void logInByTheDrawButton() {
        ASSERT_FALSE(WeChatContral::Instance().mWexinIsLogin.value());
        const int tickets = lottery().mdata.totalLottery;
        tapUi<LotteryPanel>("Go");
        runFor(0.5);
        ASSERT_TRUE(WeChatContral::Instance().mWexinIsLogin.value()) << "the desktop logs in at once";
        ASSERT_TRUE(wheel()->isCanShake) << "and nothing spins";
        ASSERT_EQ(lottery().mdata.totalLottery, tickets);
    }

    void startASpin() {
        tapUi<LotteryPanel>("Go");
        runFor(0.3);
        ASSERT_TRUE(wheel()) << "the wheel stays open";
        ASSERT_FALSE(wheel()->isCanShake) << "the draw spins the wheel";
    }
};

TEST_F(LotteryRoadTest, ATicketWonInALevelSpinsTheWheelOnceAndPaysItsPrizeOnce) {
    boot({.level = 3});  // a ticket level of the raffle sheet
    ASSERT_TRUE(std::count(progressTicketLevels().begin(), progressTicketLevels().end(), 3)) << "level 3 pays a ticket";
    wex::TicketBall* ticket = ticketOnTheBoard();
    ASSERT_NE(ticket, nullptr) << "the ticket level's template holds a ticket ball";
    const int steps = gm->RemainingSteps.value();
    tapBoard(ticket->transform().position().xy());
    EXPECT_EQ(lottery().mdata.totalLottery, 1) << "the tap collects one ticket";
    EXPECT_EQ(gm->RemainingSteps.value(), steps) << "and costs no step";
    EXPECT_TRUE(LotteryPanel::isShowPanel);
    EXPECT_EQ(std::count(progressTicketLevels().begin(), progressTicketLevels().end(), 3), 0)
        << "the level pays no second ticket";

    toTheMainScreen();
    openTheWheelFromTheMainScreen();
    EXPECT_EQ(lottery().mdata.totalLottery, 1) << "the main screen's ticket payout found the ticket already paid";
    EXPECT_EQ(wheel()->lotteryText->text(), "1");
    EXPECT_EQ(wheel()->needLotteryText->text(), "x1");

    logInByTheDrawButton();
    const double coins = wallet().RedCoin.value();
    const float cash = meter().mData.totalNum;
    startASpin();
    runFor(1.5);
    const float midSpin = wheel()->transTurntableTrans->localRotation();
    EXPECT_GT(midSpin, 360.0f) << "mid-spin the wheel has turned more than once";
    EXPECT_EQ(lottery().mdata.totalLottery, 1) << "nothing is paid while it turns";
    ASSERT_TRUE(runUntil([this] { return wheel()->isCanShake; }, 4)) << "the draw ends 1 s after the 3 s spin";

    const std::optional<int> id = stoppedAt();
    ASSERT_TRUE(id) << "the wheel stops at a prize's slot, at " << wheel()->transTurntableTrans->localRotation();
    EXPECT_EQ(lottery().mdata.totalLottery, 0) << "the draw used its ticket";
    EXPECT_EQ(lottery().mdata.turnNums, 1);
    const float coe = lottery().RewardMoudle(static_cast<AwardType>(*id));
    switch (static_cast<AwardType>(*id)) {
    case AwardType::hb:
    case AwardType::more_Hb:
    case AwardType::big_Hb: {
        RedTwoPopup* pop = shownPanel<RedTwoPopup>();
        ASSERT_NE(pop, nullptr) << "an envelope prize opens the envelope";
        const float prize = pop->reward;
        EXPECT_GT(prize, 0);
        EXPECT_EQ(prize, std::floor(prize)) << "whole coins";
        EXPECT_EQ(wallet().RedCoin.value(), coins) << "credited when the envelope closes";
        tapUi<RedTwoPopup>("Window/Take");
        runFor(1);
        EXPECT_EQ(wallet().RedCoin.value(), coins + prize) << "prize " << *id << " (x" << coe << ") paid once";
        break;
    }
    case AwardType::cash:
    case AwardType::big_Cash: {
        ASSERT_TRUE(shown<LargeCashTwoPanel>()) << "a large-cash prize shows the large-cash pop-up";
        const float added = meter().mData.totalNum - cash;
        EXPECT_GT(added, 0);
        EXPECT_NEAR(added * 100, std::round(added * 100), 1e-3) << "whole fen";
        tapUi<LargeCashTwoPanel>("P/Background/Exit");
        runFor(1);
        EXPECT_FLOAT_EQ(meter().mData.totalNum, cash + added) << "closing adds nothing more";
        EXPECT_EQ(wallet().RedCoin.value(), coins);
        break;
    }
    default:
        EXPECT_EQ(wallet().RedCoin.value(), coins) << "prize " << *id << " pays nothing";
        EXPECT_EQ(meter().mData.totalNum, cash);
    }
    SUCCEED() << "the seed drew prize " << *id;

    // No ticket left: the draw button offers the levels instead, and spins nothing.
    ASSERT_TRUE(wheel());
    tapUi<LotteryPanel>("Go");
    runFor(0.5);
    EXPECT_TRUE(shown<LotteryTipPanel>()) << "tickets short";
    EXPECT_EQ(shownPanel<LotteryTipPanel>()->dir->text(), LotteryPanel::kTicketsShortText);
    EXPECT_TRUE(wheel()->isCanShake);
    tapUi<LotteryTipPanel>("Window/Ok");
    runFor(0.5);
    EXPECT_FALSE(shown<LotteryPanel>()) << "the tip's button hides the wheel";
    EXPECT_TRUE(shown<JoinPop>()) << "and shows the level start pop-up";
    EXPECT_EQ(lottery().mdata.turnNums, 1) << "one draw in all";
}

TEST_F(LotteryRoadTest, AFullCashBarMakesTheDrawTheCashWithdrawalAndItIsMadeOnceADay) {
    boot({.level = 2});
    toTheMainScreen();
    lottery().SetLoteryEcpm(150);  // the 0.5-yuan tier
    lottery().AddFillPro(100);
    lottery().AddLotteryPaper(2);
    openTheWheelFromTheMainScreen();
    EXPECT_EQ(wheel()->lotryText->text(), "0.5元");
    EXPECT_EQ(wheel()->fillIcon->sprite(), wheel()->fillNum[2]);

    logInByTheDrawButton();
    runFor(1);  // the login's withdraw history comes back
    const std::size_t records = wallet().redData.records.size();
    startASpin();
    ASSERT_TRUE(runUntil([this] { return wheel() && wheel()->isCanShake; }, 5));
    EXPECT_EQ(stoppedAt(), static_cast<int>(AwardType::wx1)) << "the cash draw's slot";
    EXPECT_EQ(wallet().redData.records.size(), records + 1) << "the desktop pays the 0.5-yuan draw";
    EXPECT_EQ(lottery().mdata.todayCashNum, 1);
    EXPECT_EQ(lottery().mdata.fillPro, 0) << "a paid cash draw empties the bar";
    EXPECT_EQ(lottery().mdata.totalLottery, 1);

    // The bar full again the same day: the draw button only says the day's cash draw is done.
    lottery().AddFillPro(120);
    runFor(2);  // the success dialog and banner come and go
    if (!wheel()) tapUi<MainPanel>("LotteryParent/Lottery");
    runFor(0.5);
    ASSERT_TRUE(wheel());
    tapUi<LotteryPanel>("Go");
    runFor(0.5);
    EXPECT_TRUE(wheel()->isCanShake) << "no spin";
    EXPECT_EQ(lottery().mdata.totalLottery, 1) << "no ticket used";
    EXPECT_EQ(wallet().redData.records.size(), records + 1);
}

TEST_F(LotteryRoadTest, PrizesWithoutAPayoutStillUseTheirTicket) {
    boot({.level = 2});
    toTheMainScreen();
    openTheWheelFromTheMainScreen();
    lottery().AddLotteryPaper(3);
    const double coins = wallet().RedCoin.value();
    for (AwardType t : {AwardType::wx10, AwardType::wx2, static_cast<AwardType>(0)}) {
        const int before = lottery().mdata.totalLottery;
        wheel()->CallBack(t);
        EXPECT_EQ(lottery().mdata.totalLottery, before - 1) << static_cast<int>(t);
    }
    EXPECT_EQ(wallet().RedCoin.value(), coins);
    EXPECT_FALSE(shown<RedTwoPopup>());
    EXPECT_FALSE(shown<LargeCashTwoPanel>());
    EXPECT_EQ(wheel()->lotteryText->text(), "0");
    EXPECT_EQ(wheel()->lottreyBtn->GetComponent<wex::Image>()->sprite(), wheel()->noDraw);
}

TEST_F(LotteryRoadTest, TheRulesAndTheExitButtons) {
    boot({.level = 2});
    toTheMainScreen();
    openTheWheelFromTheMainScreen();
    tapUi<LotteryPanel>("Rules");
    runFor(0.5);
    ASSERT_TRUE(shown<LotteryRulePanel>());
    EXPECT_EQ(shownPanel<LotteryRulePanel>()->dir->text(), LotteryPanel::kRuleText);
    tapUi<LotteryRulePanel>("Window/Ok");
    runFor(0.5);
    EXPECT_FALSE(shown<LotteryRulePanel>());
    ASSERT_TRUE(wheel()) << "the rules close over the wheel";
    bool closed = false;
    lottery().CloseCallBack = [&closed] { closed = true; };
    tapUi<LotteryPanel>("Exit");
    runFor(0.5);
    EXPECT_FALSE(shown<LotteryPanel>());
    EXPECT_TRUE(closed) << "the close action runs once";
    EXPECT_FALSE(lottery().CloseCallBack);
}

TEST_F(LotteryRoadTest, TheCashDrawWidgetCountsPassedLevelsAndOpensTheWheel) {
    boot({.level = 1});
    toTheMainScreen();
    runFor(0.1);  // the widget starts in the frame after the main screen's
    OrderSystem* widget = UIManager::Instance().GetBase<MainPanel>()->gameObject().GetComponentInChildren<OrderSystem>();
    ASSERT_NE(widget, nullptr) << "the main screen holds the cash-draw widget";
    OrderSystemControl& order = OrderSystemControl::Instance();
    const int target = order.mdata.targetlevlel;
    ASSERT_GT(target, 1) << "the first target is the first ticket level above level 1";
    EXPECT_EQ(widget->info->text(), OrderSystem::InfoText(target, 0));
    EXPECT_EQ(widget->fillText->text(), OrderSystem::FillText(target, 0));
    order.AddOrderLevel(1);  // what the pass pop-up does for a passed level
    EXPECT_EQ(widget->info->text(), OrderSystem::InfoText(target, 1));
    EXPECT_FLOAT_EQ(widget->fillPro->fillAmount(), 1.0f / static_cast<float>(target));

    lottery().SetLoteryEcpm(300);
    EXPECT_EQ(widget->awardIcon->sprite(), widget->mList[3]) << "the widget shows the wheel's new tier";

    tapUi<MainPanel>("OrderParent/OrderSystem/Award");
    EXPECT_TRUE(runUntil([this] { return wheel() != nullptr; }, 2)) << "the widget's button opens the wheel";
}

TEST_F(LotteryRoadTest, AMapLevelsTicketOpensTheWheel) {
    boot({.level = 2});
    toTheMainScreen();
    UILevelItem* item = nullptr;
    for (UILevelItem* i : world.findObjectsOfType<UILevelItem>())
        if (i->ticketBtn) item = i;
    ASSERT_NE(item, nullptr);
    item->ticketBtn->onClick().invoke();
    EXPECT_TRUE(runUntil([this] { return wheel() != nullptr; }, 2));
}

}  // namespace

namespace {

class LotteryAvatarTest : public LotteryRoadTest {};

// The map's refresh after a level (the pause pop-up's leave-level road) walks the avatar to the
// unlocked level; with a ticket gained since, the wheel opens first and the level start pop-up
// follows when it closes.
TEST_F(LotteryAvatarTest, AfterATicketGainTheAvatarsWalkOpensTheWheelAndItsCloseTheLevelStart) {
    boot({.level = 2});
    toTheMainScreen();
    lottery().AddLotteryPaper(1);
    ASSERT_TRUE(LotteryPanel::isShowPanel);
    InfiniteScrollView* map = InfiniteScrollView::Live();
    ASSERT_NE(map, nullptr);
    map->RefreshLevelMap();
    ASSERT_TRUE(runUntil([this] { return wheel() != nullptr; }, 3)) << "the walk ends with the wheel";
    EXPECT_FALSE(LotteryPanel::isShowPanel) << "once";
    EXPECT_FALSE(shown<JoinPop>()) << "the level start waits for the wheel";
    tapUi<LotteryPanel>("Exit");
    runFor(0.5);
    EXPECT_FALSE(shown<LotteryPanel>());
    EXPECT_TRUE(shown<JoinPop>()) << "the wheel's close opens the level start pop-up";

    // Without a new ticket the walk opens the level start pop-up at once.
    UIManager::Instance().Hide<JoinPop>();
    runFor(0.5);
    map->RefreshLevelMap();
    ASSERT_TRUE(runUntil([this] { return shown<JoinPop>(); }, 3));
    EXPECT_FALSE(shown<LotteryPanel>());
}

}  // namespace
