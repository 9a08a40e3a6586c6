// The purchase, top-up and reward pop-ups through the real boot, played by taps: a HUD prop at
// count 0 bought by video and then used, a pre-level bomb bought from the start pop-up, hearts
// topped up from the start pop-up and the main screen, diamonds topped up from the HUD with the
// reward's multiplier, the ticket-level ticket and a collected piece's "+1". On a present
// scripted host: a video that fails, comes twice or comes after the pop-up closed grants nothing
// more.
#include <gtest/gtest.h>

#include "bridge/android_helper.h"
#include "foundation/core/random_by_weight.h"
#include "gameplay/progress/data_manager.h"
#include "real_boot_fixture.h"
#include "screens/main/main_panel.h"
#include "screens/popups/add_pop.h"
#include "screens/popups/buy_pop.h"
#include "screens/popups/join_pop.h"
#include "screens/popups/reward_pop.h"
#include "wallet/fly/coin_fly.h"

namespace {

// Plays the purchase, top-up and reward pop-ups by taps on the booted game and checks three places
// after each step: the pop-up's own texts and sprites, the live balance and the saved progress
// data. Tests that leave the host absent get their video completed at once. Tests that make it
// present hold the request open until replyAd delivers an answer, which lets them fail it, repeat
// it or send it late. Stocks are set directly in the progress data, so the HUD has to be refreshed
// before it is tapped.
class TopUpRoadTest : public RealBootTest {
protected:
    // The range source is static and outlives a test, so a fixed draw would leak into later ones.
    // Clearing it in the destructor also covers tests that a failed ASSERT ends early.
    ~TopUpRoadTest() override { RandomByWeight::SetRangeSource(nullptr); }

    wex::GameData& progress() { return wex::DataManager::Instance().data; }

    std::string textOf(wex::GameObject* go) {
        auto* t = go ? go->GetComponent<wex::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }

    // Expects the bubble to be closed beforehand. Callers that may find it open check
    // isOpenPropBubble first, because the check at the end demands that the tap leaves it open.
    void openPropBubble() {
        tapUi<GamePanel>("Bottom/propBtn");
        runFor(0.5);
        ASSERT_TRUE(UIManager::Instance().GetBase<GamePanel>()->isOpenPropBubble);
    }

    // The tick after the reply lets the game handle it before the caller looks at the result.
    void replyAd(const std::string& method) {
        host.reply(AndroidHelper::kObjectName, method);
        world.tick();
    }

    // The main screen; a ticket level's ticket shown there is taken.
    void toMainScreen() {
        tapUi<GamePanel>("nextBtn");
        ASSERT_TRUE(runUntil([this] { return shown<MainPanel>(); }, 3));
        // The ticket's pop-up may come up a little after the main screen, so a second passes
        // before looking for it. Left open, it could get in the way of the caller's next tap.
        runFor(1.0);
        if (shown<RewardPop>()) {
            tapUi<RewardPop>("Window/Get");
            runFor(0.5);
        }
    }
};

// ---------------------------------------------------------------- HUD props

TEST_F(TopUpRoadTest, AMeteorBoughtByVideoAtCountZeroIsArmedAndFiredOnTheBoard) {
    boot({.level = 3});
    progress().addBombN = 0;
    GamePanel& hud = *UIManager::Instance().GetBase<GamePanel>();
    // The stock was changed behind the HUD's back; this brings the button in line with the count
    // of 0.
    hud.RefreshBottomUI();
    openPropBubble();
    tapUi<GamePanel>("Bottom/propParent/bombBtn");
    ASSERT_TRUE(shown<BuyPop>()) << "the purchase pop-up opens at count 0";
    EXPECT_EQ(textOf(ui<BuyPop>("Window/Item/Count")), "x1");
    EXPECT_EQ(ui<BuyPop>("Window/Item/Img")->GetComponent<wex::Image>()->sprite(),
              ui<GamePanel>("Bottom/propParent/bombBtn/Icon")->GetComponent<wex::Image>()->sprite())
        << "with the prop button's icon";
    EXPECT_FALSE(ui<BuyPop>("Window/DiamondGroup")->activeSelf()) << "no diamond price for a video offer";
    runFor(0.3);
    tapUi<BuyPop>("Window/Video");  // the desktop completes the video at once
    EXPECT_EQ(progress().addBombN, 1);
    EXPECT_EQ(textOf(ui<GamePanel>("Bottom/propParent/bombBtn/bombText")), "1");
    EXPECT_TRUE(shown<RewardPop>()) << "the +1 is shown";
    EXPECT_EQ(textOf(ui<RewardPop>("Window/Num")), "+1");
    EXPECT_FALSE(ui<RewardPop>("Window/Multiple")->activeSelf()) << "a prop is not multiplied";
    runFor(0.5);
    EXPECT_FALSE(shown<BuyPop>());
    tapUi<RewardPop>("Window/Get");
    runFor(0.5);
    ASSERT_FALSE(shown<RewardPop>());

    // The purchase may or may not have left the bubble open, and openPropBubble works only from
    // the closed state.
    if (!hud.isOpenPropBubble) openPropBubble();
    tapUi<GamePanel>("Bottom/propParent/bombBtn");
    EXPECT_EQ(hud.inputPos, 1) << "the bought meteor is armed";
    tapScreen(wex::Vec2{375, 667});  // the aiming mask takes the tap anywhere
    runFor(2.5);
    EXPECT_EQ(progress().addBombN, 0) << "and spent by the aiming tap";
    EXPECT_EQ(hud.inputPos, 0);
}

TEST_F(TopUpRoadTest, EachEmptyHudPropOffersItsOwnVideo) {
    // With the host present a video request is only recorded, so the test can read which video was
    // asked for and decide when it ends.
    host.setPresent(true);
    boot({.level = 3, .waitForTaps = false});
    runFor(0.5);
    waitForTaps();
    GamePanel& hud = *UIManager::Instance().GetBase<GamePanel>();
    struct Case {
        const char* button;
        const char* video;
        // A pointer to member lets one loop body empty and check a different stock field on each
        // pass.
        int wex::GameData::*stock;
        float dx;  // where on the button: the open bubble puts most of the colour sort under the prop button
    };
    for (const Case& c : {Case{"stepBtn", "dj_bs_video", &wex::GameData::addStepN, 0},
                          Case{"bombBtn", "dj_bz_video", &wex::GameData::addBombN, 0},
                          Case{"refreshBtn", "dj_fl_video", &wex::GameData::addRefreshN, 35}}) {
        SCOPED_TRACE(c.button);
        progress().*c.stock = 0;
        hud.RefreshBottomUI();
        if (!hud.isOpenPropBubble) openPropBubble();
        // Drops the requests of earlier passes, so the count of exactly one below speaks for this
        // prop alone.
        host.clearCalls();
        wex::GameObject* button = ui<GamePanel>(std::string("Bottom/propParent/") + c.button);
        // Taps at the centre shifted by dx: 0 for the first two buttons, 35 to the right for
        // refreshBtn, where the prop button does not cover it.
        tapScreen(*screenCentre(*button) + wex::Vec2{c.dx, 0});
        ASSERT_TRUE(shown<BuyPop>());
        runFor(0.3);
        tapUi<BuyPop>("Window/Video");
        const auto calls = host.callsTo("showRwAd");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(std::get<std::string>(calls[0].args.at(0)), c.video);
        replyAd("AdCompleteCallback");
        EXPECT_EQ(progress().*c.stock, 1);
        // The pop-up's request was used up by the first reply, so the stock must stay at 1 and not
        // reach 2.
        replyAd("AdCompleteCallback");
        EXPECT_EQ(progress().*c.stock, 1) << "a second reply grants nothing more";
        tapUi<RewardPop>("Window/Get");
        runFor(0.5);
        ASSERT_FALSE(shown<RewardPop>());
    }
}

TEST_F(TopUpRoadTest, AFailedOrLateVideoBuysNothing) {
    host.setPresent(true);
    boot({.level = 3, .waitForTaps = false});
    runFor(0.5);
    waitForTaps();
    progress().addStepN = 0;
    UIManager::Instance().GetBase<GamePanel>()->RefreshBottomUI();
    openPropBubble();
    tapUi<GamePanel>("Bottom/propParent/stepBtn");
    runFor(0.3);
    tapUi<BuyPop>("Window/Video");
    replyAd("AdErrorCallback");
    EXPECT_EQ(progress().addStepN, 0);
    EXPECT_TRUE(shown<BuyPop>()) << "a failed video leaves the offer open";

    // Asks again from the same open pop-up, which also shows that the failure did not block the
    // button, then closes it while this second request is still unanswered.
    tapUi<BuyPop>("Window/Video");
    tapUi<BuyPop>("Window/Close");
    runFor(0.5);
    ASSERT_FALSE(shown<BuyPop>());
    replyAd("AdCompleteCallback");
    EXPECT_EQ(progress().addStepN, 0) << "a reply after the pop-up closed grants nothing";
    EXPECT_FALSE(shown<RewardPop>());
}

// ---------------------------------------------------------------- the start pop-up

TEST_F(TopUpRoadTest, AnEmptyBombSlotOfTheStartPopUpBuysItsPackWithoutARewardPopUp) {
    boot({.level = 3});
    progress().BombProp = {0, 0, 0};
    UIManager::Instance().Show<JoinPop>(UIType::PopUp);
    runFor(0.5);
    // The slot number picks the button, the BuyType and the BombProp entry alike, while sprite
    // names count from 1: slot 0 is Prop0 with PropSprite/Red1.
    for (int slot : {0, 1, 2}) {
        SCOPED_TRACE(slot);
        tapUi<JoinPop>("Window/Props/Prop" + std::to_string(slot));
        ASSERT_TRUE(shown<BuyPop>());
        EXPECT_EQ(textOf(ui<BuyPop>("Window/Item/Count")), BuyPop::packText(static_cast<BuyType>(slot)));
        EXPECT_EQ(ui<BuyPop>("Window/Item/Img")->GetComponent<wex::Image>()->sprite(),
                  "PropSprite/Red" + std::to_string(slot + 1));
        runFor(0.3);
        tapUi<BuyPop>("Window/Video");
        runFor(0.5);
        EXPECT_FALSE(shown<BuyPop>());
        EXPECT_FALSE(shown<RewardPop>());
        EXPECT_EQ(textOf(ui<JoinPop>("Window/Props/Prop" + std::to_string(slot) + "/NUM")),
                  std::to_string(progress().BombProp[static_cast<std::size_t>(slot)]))
            << "the slot shows its new stock";
    }
    // Checked after all three purchases, so a pack credited to the wrong slot would show here: 5,
    // 3 and 1 in slot order, each from 0.
    EXPECT_EQ(progress().BombProp, (std::array<int, 3>{5, 3, 1}));
}

TEST_F(TopUpRoadTest, WithoutHeartsTheStartButtonOpensTheHeartTopUpAndItsVideoAddsTen) {
    boot({.level = 3});
    gm->LoveStar.set(0);
    UIManager::Instance().Show<JoinPop>(UIType::PopUp);
    runFor(0.5);
    tapUi<JoinPop>("Window/Begin");
    ASSERT_TRUE(shown<AddPop>());
    // isPassivity tells the two ways in apart: true when the start button ran into missing hearts,
    // false when the player tapped the heart icon on the main screen.
    EXPECT_TRUE(AddPopMgr::Instance().isPassivity);
    EXPECT_EQ(textOf(ui<AddPop>("Window/Title")), "补充体力");
    EXPECT_EQ(ui<AddPop>("Window/LoveImg")->GetComponent<wex::Image>()->sprite(), "UI/Texture/icon_heart_empty");
    EXPECT_EQ(textOf(ui<AddPop>("Window/LoveImg/Count")), "0");
    EXPECT_FALSE(ui<AddPop>("Window/DiamondBtn")->activeSelf());
    // Gives the countdown time to write its first text before it is compared with the empty
    // string.
    runFor(1.0);
    EXPECT_NE(textOf(ui<AddPop>("Window/CountDown")), "") << "the countdown runs";
    tapUi<AddPop>("Window/LoveBtn");
    EXPECT_EQ(gm->LoveStar.value(), 10);
    runFor(0.5);
    EXPECT_FALSE(shown<AddPop>());
    EXPECT_TRUE(shown<JoinPop>()) << "the level does not start by itself";
}

TEST_F(TopUpRoadTest, TheMainScreensHeartIconTopsUpAboveTheCapAndFliesFiveHearts) {
    boot({.level = 3});
    toMainScreen();
    // Read only after the main screen is reached, so the checks compare against the balance at the
    // time of the tap, whatever the boot left there.
    const int before = gm->LoveStar.value();
    tapUi<MainPanel>("Top/Love/LoveBtn");
    ASSERT_TRUE(shown<AddPop>());
    EXPECT_FALSE(AddPopMgr::Instance().isPassivity);
    EXPECT_EQ(ui<AddPop>("Window/LoveImg")->GetComponent<wex::Image>()->sprite(), "UI/Texture/icon_heart");
    runFor(0.3);
    tapUi<AddPop>("Window/LoveBtn");
    EXPECT_EQ(gm->LoveStar.value(), before + 10) << "no cap";
    EXPECT_EQ(progress().Love, before + 10) << "mirrored into the record";
    // Leaves the hearts time to land, since the list is counted after the flight.
    runFor(2);
    ASSERT_TRUE(LoveFly::instance) << "hearts flew to the heart icon";
    EXPECT_EQ(LoveFly::instance->mlist.size(), 5u) << "five, all landed";
}

// ---------------------------------------------------------------- diamonds

TEST_F(TopUpRoadTest, TheHudsDiamondTopUpCreditsFiftyAndTheMultiplierOnce) {
    host.setPresent(true);
    boot({.level = 3, .waitForTaps = false});
    runFor(0.5);
    waitForTaps();
    const int before = gm->DiamondSub.value();
    tapUi<GamePanel>("Balances/addDiamond");
    ASSERT_TRUE(shown<AddPop>());
    EXPECT_EQ(textOf(ui<AddPop>("Window/Title")), "补充钻石");
    runFor(0.3);
    tapUi<AddPop>("Window/DiamondBtn");
    // The last request is the one just made; back() keeps the check independent of earlier ones.
    EXPECT_EQ(host.callsTo("showRwAd").back().args.at(0), wex::HostArg(std::string("zs_add_video")));
    replyAd("AdCompleteCallback");
    EXPECT_EQ(gm->DiamondSub.value(), before + 50);
    EXPECT_EQ(progress().Diamond, before + 50);
    ASSERT_TRUE(shown<RewardPop>());
    EXPECT_EQ(textOf(ui<RewardPop>("Window/Num")), "+50");
    ASSERT_TRUE(ui<RewardPop>("Window/Multiple")->activeSelf());

    // Fixes the draw at 3 and checks its bounds. The upper bound is exclusive, so 1 and 5 mean 1
    // to 4. It is installed before the Multiple tap so that the draw cannot happen without it.
    RandomByWeight::SetRangeSource([](int a, int b) {
        EXPECT_EQ(a, 1);
        EXPECT_EQ(b, 5) << "1 to 4";
        return 3;
    });
    runFor(0.3);
    tapUi<RewardPop>("Window/Multiple");
    EXPECT_EQ(host.callsTo("showRwAd").back().args.at(0), wex::HostArg(std::string("zs_multiple_video")));
    replyAd("AdCompleteCallback");
    // The 50 are already credited, and the multiplier adds 50 x 3 = 150 to them. The balance is
    // therefore up by 200, the total the pop-up shows as "+200".
    EXPECT_EQ(gm->DiamondSub.value(), before + 50 + 150) << "three times the top-up on top";
    EXPECT_EQ(textOf(ui<RewardPop>("Window/Num")), "+200");
    EXPECT_FALSE(ui<RewardPop>("Window/Multiple")->activeSelf()) << "offered once";
    replyAd("AdCompleteCallback");
    EXPECT_EQ(gm->DiamondSub.value(), before + 200) << "a duplicate reply pays nothing";
}

TEST_F(TopUpRoadTest, AMultiplierReplyAfterTheRewardClosedPaysNothing) {
    host.setPresent(true);
    boot({.level = 3, .waitForTaps = false});
    runFor(0.5);
    waitForTaps();
    tapUi<GamePanel>("Balances/diamondBtn");
    runFor(0.3);
    tapUi<AddPop>("Window/DiamondBtn");
    replyAd("AdCompleteCallback");
    // Taken after the top-up itself was paid, so the final comparison isolates the multiplier.
    const int credited = gm->DiamondSub.value();
    runFor(0.3);
    // The request goes out and the pop-up closes before any answer, leaving the later reply
    // without an open reward to multiply.
    tapUi<RewardPop>("Window/Multiple");
    tapUi<RewardPop>("Window/Close");
    runFor(0.5);
    replyAd("AdCompleteCallback");
    EXPECT_EQ(gm->DiamondSub.value(), credited);
}

// ---------------------------------------------------------------- tickets and pieces

TEST_F(TopUpRoadTest, TheTicketLevelsTicketAndACollectedGemShowTheirPlusOne) {
    boot({.level = 3});
    // Makes the running level a ticket level, the condition under which GetTicket is expected to
    // show the reward.
    progress().TicketLevel = {gm->CurrentLevel};
    gm->GetTicket();
    ASSERT_TRUE(shown<RewardPop>());
    auto* img = ui<RewardPop>("Window/Reward/Img");
    EXPECT_EQ(img->GetComponent<wex::Image>()->sprite(), "UI/Texture/img_choujiangjuan_rmuq");
    EXPECT_FLOAT_EQ(img->transform().localScale().x, 1.5f);
    EXPECT_EQ(textOf(ui<RewardPop>("Window/Num")), "+1");
    EXPECT_FALSE(ui<RewardPop>("Window/Close")->activeSelf());

    // Shows a second reward without closing the first. The same image object is checked again, so
    // the ticket's 1.5 scale must be set back to 1.0 and not carry over to the gem.
    wex::PieceLinks::Get().showReward(
        wex::PieceReward{wex::PieceReward::kNull, 1, false, "UI/Texture/Gem/img_baoshi_2"});
    EXPECT_EQ(img->GetComponent<wex::Image>()->sprite(), "UI/Texture/Gem/img_baoshi_2");
    EXPECT_FLOAT_EQ(img->transform().localScale().x, 1.0f);
}

}  // namespace
