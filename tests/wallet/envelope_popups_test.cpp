// The two envelope pop-ups on the real panel framework, wallet, record store, ad bridge and
// scripted host: the opening rules of step one, its texts, the single credit of step two with
// its withdraw button, the full bar, the pig coins and the awaken envelope end to end.
#include <gtest/gtest.h>

#include "bridge/awaken_envelope.h"
#include "envelope_fixture.h"
#include "screens/hud/game_panel.h"
#include "screens/hud/hud_components.h"
#include "wallet/fly/coin_fly.h"
#include "wallet/envelope/envelope_texts.h"

namespace {

using envelope_test::EnvelopeTest;

// Opens step one directly, without a source behind it: an opening only raises a counter, and no
// coins are paid.
class StepOneTest : public EnvelopeTest {
protected:
    int opened = 0;
    OpenRedPopup3& open(const std::string& id) {
        OpenRedPopup3& pop = stepOne();
        pop.OnOpen(id, 0, [this] { ++opened; }, [this] { ++stepOneCloses; }, 0);
        return pop;
    }
};

TEST_F(StepOneTest, TheFirstEnvelopeOpensWithoutAVideoPaysTheFirstAmountAndClearsTheFlag) {
    ASSERT_TRUE(wallet().redData.isFirstBag);
    // The id names a video, yet none may be requested: the flag for the first envelope takes
    // precedence over the id.
    openEnvelope(OpenRedPopup3::kWinVideo);
    stepOne().OnOpenPrss();
    EXPECT_EQ(videoRequests(), 0u);
    EXPECT_FALSE(shown(UIManager::Instance().GetBase<OpenRedPopup3>()));
    world->tick();  // the source's 0 s timer
    // Stops the test here if nothing was paid, because the panel of step two is used through its
    // pointer below.
    ASSERT_EQ(paid, (std::vector<int>{1888}));
    EXPECT_FALSE(wallet().redData.isFirstBag);
    RedTwoPopup& two = *UIManager::Instance().GetBase<RedTwoPopup>();
    EXPECT_TRUE(shown(&two));
    EXPECT_EQ(text(two.txtAdd), "1888");
    EXPECT_EQ(sevenTasks, (std::vector<std::pair<int, int>>{{1, 4}}));
    // The coins reach the wallet only at this close; until then they are merely shown.
    two.OnClose();
    EXPECT_EQ(wallet().redData.redIcon, 1888);
    EXPECT_EQ(sourceCloses, 1);
    EXPECT_FALSE(shown(&two));
}

TEST_F(StepOneTest, TheEmptyIdOpensAtOnceOnEveryPress) {
    // Without this the envelope would be the first one and open without a video anyway, and the
    // test would prove nothing about the empty id.
    wallet().SetFirstBag();
    for (int i = 1; i <= 2; ++i) {
        open("").OnOpenPrss();
        EXPECT_EQ(opened, i);
    }
    EXPECT_EQ(videoRequests(), 0u);
}

TEST_F(StepOneTest, AnIdOpensOnlyWhenItsVideoCompletes) {
    wallet().SetFirstBag();
    OpenRedPopup3& pop = open("bubble_hb_video");
    pop.OnOpenPrss();
    // Stops the test before the first recorded call is read by its index.
    ASSERT_EQ(videoRequests(), 1u);
    EXPECT_EQ(std::get<std::string>(host.callsTo("showRwAd")[0].args.at(0)), "bubble_hb_video");
    replyAd("AdErrorCallback");  // a failed video changes nothing
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(shown(&pop));
    pop.OnOpenPrss();  // a second press asks again
    EXPECT_EQ(videoRequests(), 2u);
    replyAd("AdCompleteCallback");
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(shown(&pop));
    EXPECT_EQ(videoEnvelopes, 1);  // the cat task of video envelopes
}

TEST_F(StepOneTest, AVideoCompletingAfterTheOpeningWasClosedOpensNothing) {
    wallet().SetFirstBag();
    OpenRedPopup3& pop = open("bubble_hb_video");
    pop.OnOpenPrss();
    pop.OnClose();
    EXPECT_EQ(stepOneCloses, 1);
    // The video was asked for by an opening that has since been closed, so its completion must not
    // open anything.
    replyAd("AdCompleteCallback");
    EXPECT_EQ(opened, 0);
    pop.OnClose();  // a second close of the same opening runs nothing more
    EXPECT_EQ(stepOneCloses, 1);
}

TEST_F(StepOneTest, ClosingUnopenedRunsTheCloseCallbackAndPaysNothing) {
    // The flag for the first envelope is still set here, so a press would have opened at once;
    // closing must not count as a press.
    openEnvelope(OpenRedPopup3::kWinVideo);
    stepOne().OnClose();
    // Gives a timer that was wrongly started the chance to fire, so the empty list below means
    // that no payout was pending.
    world->tick();
    EXPECT_EQ(stepOneCloses, 1);
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(wallet().redData.redIcon, 0);
}

TEST_F(StepOneTest, AnEmptyWalletShowsNoProgressAndTheMissingEnvelopes) {
    wallet().SetFirstBag();
    OpenRedPopup3& pop = open("bubble_hb_video");
    EXPECT_EQ(text(pop.fillText), "0.00%");
    EXPECT_EQ(text(pop.txtNeed), "还差100.00元可提现");
    // The text names at most five envelopes: if LastBagCash gave 12, it would say 5.
    const int bags = std::min(wallet().LastBagCash(), 5);
    EXPECT_EQ(text(pop.txtMore), "约差<color=red>" + std::to_string(bags) + "</color>个红包可提现");
    EXPECT_EQ(text(pop.showText), "看任意视频即可领取红包");
    EXPECT_FALSE(shownPart(pop.bs));
    EXPECT_FALSE(shownPart(pop.big));
    EXPECT_TRUE(shownPart(pop.defult));
    EXPECT_FALSE(shownPart(pop.imgCan));
}

TEST_F(StepOneTest, AFullBalanceShowsTheWithdrawMarksAndKeepsTheNeedText) {
    wallet().SetFirstBag();
    // At 10000 coins for one yuan this is 100 yuan, the whole amount that an empty wallet is told
    // it lacks.
    wallet().UpdateRedIcon(1'000'000);
    OpenRedPopup3& pop = stepOne();
    // A marker text shows whether the opening writes to this label at all; it must leave the label
    // alone when the balance is full.
    pop.txtNeed->setText("kept");
    pop.OnOpen("bubble_hb_video", 0, nullptr, nullptr, 0);
    EXPECT_EQ(text(pop.txtNeed), "kept");
    EXPECT_EQ(text(pop.fillText), "100%");
    EXPECT_TRUE(shownPart(pop.imgCan));
    EXPECT_TRUE(shownPart(pop.imgCan2));
    EXPECT_EQ(text(pop.txtMore), "当前有额度可提现");
}

TEST_F(StepOneTest, TheMultiplierBadgeShowsTheExpectedRangeOnceAndIsCleared) {
    auto row = ConfigMgr::Instance().ReturnHBMult();
    ASSERT_TRUE(row);
    OpenRedPopup3& pop = stepOne();
    // The row has to be handed over before the opening, which uses it up: afterwards mulit is
    // empty and the next opening shows no badge.
    pop.Multiple(row);
    // The range is the base amount of 100 times the row's limits, cut to whole coins. A MIN of 1.5
    // would read 150.
    pop.OnOpen("bubble_hb_video", 100, nullptr, nullptr, 0);
    EXPECT_TRUE(shownPart(pop.bs));
    EXPECT_EQ(pop.bs->gameObject().GetComponentInChildren<wex::Text>(true)->text(),
              envelope_text::Badge(row->MIN(), row->MAX()));
    EXPECT_EQ(text(pop.showText), "预计获得" + std::to_string(static_cast<int>(row->MIN() * 100)) + "~" +
                                      std::to_string(static_cast<int>(row->MAX() * 100)) + "红包币");
    EXPECT_FALSE(pop.mulit);
    pop.OnOpen("bubble_hb_video", 100, nullptr, nullptr, 0);
    EXPECT_FALSE(shownPart(pop.bs));
}

TEST_F(StepOneTest, TheEnvelopePictureFollowsTheId) {
    OpenRedPopup3& pop = stepOne();
    // Two marker names replace the real pictures, so the table shows directly which field each id
    // selects. The ids for a won level and for the flying envelope take passLevelSp, the others
    // weakeUpSp.
    pop.passLevelSp = "win";
    pop.weakeUpSp = "other";
    struct Case {
        const char* id;
        bool shortForm;
        const char* sprite;
    };
    for (Case c : {Case{"win_hb_video", false, "win"}, Case{"bubble_hb_video", false, "other"},
                   Case{"", false, "other"}, Case{"game_awaken_video", true, "other"},
                   Case{"online_hb_video", true, "other"}, Case{"fly_hb_video", true, "win"}}) {
        // The shorter overload takes no amount, and the picture must follow the id through either
        // one.
        if (c.shortForm)
            pop.OnOpen(c.id, nullptr, nullptr, 0);
        else
            pop.OnOpen(c.id, 0, nullptr, nullptr, 0);
        EXPECT_EQ(pop.hbType->sprite(), c.sprite) << c.id;
    }
}

TEST_F(StepOneTest, TheCloseButtonsAppearTwoSecondsAfterTheLatestOpening) {
    OpenRedPopup3& pop = open("bubble_hb_video");
    EXPECT_FALSE(shownPart(pop.btnClose));
    // At the first check 2.5 s have passed since the first opening but only 1.0 s since the
    // second, so a timer left from the first would show the buttons too early. The last wait
    // brings the second opening to 2.1 s.
    runSeconds(1.5);
    open("bubble_hb_video");  // a newer opening restarts the wait
    runSeconds(1.0);
    EXPECT_FALSE(shownPart(pop.btnClose));
    EXPECT_FALSE(shownPart(pop.btnClose2));
    runSeconds(1.1);
    EXPECT_TRUE(shownPart(pop.btnClose));
    EXPECT_TRUE(shownPart(pop.btnClose2));
}

TEST_F(StepOneTest, TheWithdrawShortcutHidesTheEnvelopeUntilThePanelCloses) {
    std::function<void()> panelClose;
    // The stub keeps the close callback instead of running it, so the test can look at the
    // envelope while the withdraw panel counts as open.
    EnvelopeLinks::Get().showWithdrawUI = [&](bool, std::function<void()> onClose) { panelClose = onClose; };
    OpenRedPopup3& pop = open("bubble_hb_video");
    pop.OnWithdraw();
    EXPECT_FALSE(shownPart(pop.defult));
    // Calling an empty function would throw, so the test stops here if no callback was handed
    // over.
    ASSERT_TRUE(panelClose);
    panelClose();
    EXPECT_TRUE(shownPart(pop.defult));
}

TEST_F(StepOneTest, TheAdsFollowTheTutorialAndTheAbFlag) {
    std::vector<int> guides;
    // The stub reports the guide as done at once, so whatever waits for its end runs within the
    // same call.
    EnvelopeLinks::Get().showGuide = [&](int step, std::function<void()> done) {
        guides.push_back(step);
        done();
    };
    EnvelopeLinks::Get().guideIsComplete = [](int) { return true; };
    // The links are filled before this line because showing the panel is enough to start the guide
    // and the ad layout; OnOpen is not called in this test.
    OpenRedPopup3& pop = stepOne();
    EXPECT_EQ(guides, (std::vector<int>{8}));
    EXPECT_FALSE(shownPart(pop.down));
    EXPECT_EQ(pop.transform().find("P/Background")->localPosition().y, 200);
    EXPECT_TRUE(GameADControl::Instance().isShowMsg);
}

// ---- step two

class StepTwoTest : public EnvelopeTest {
protected:
    // These tests are about ordinary envelopes, so the flag for the first one is cleared
    // beforehand.
    StepTwoTest() { wallet().SetFirstBag(); }
    // Opens step two with `coins` as a source does, its close crediting unless isCash is set.
    RedTwoPopup& openWith(int coins, bool addPig = true, std::function<void()> extra = nullptr) {
        RedTwoPopup& two = stepTwo();
        // The first argument is the envelope's share of the next withdraw tier. With a tier of 0.3
        // yuan, or 3000 coins, an envelope of 300 gives 0.1.
        two.OnOpen(static_cast<float>(coins) / (wallet().NowCanCash() * 10000.0f), static_cast<float>(coins),
                   RedTwoPopup::kDoubleId,
                   [this, coins, extra] {
                       ++sourceCloses;
                       // The flag is read when the panel closes, not when it opens, so a press on
                       // the withdraw button in between is taken into account.
                       if (!wex::GameManager::Instance().isCash) wallet().UpdateRedIcon(coins);
                       if (extra) extra();
                   },
                   nullptr, addPig);
        return two;
    }
};

TEST_F(StepTwoTest, WithdrawingThenClosingCreditsOnceAndTheNextEnvelopeCreditsNormally) {
    std::vector<bool> refreshed;
    EnvelopeLinks::Get().showWithdrawUI = [&](bool refresh, std::function<void()>) { refreshed.push_back(refresh); };
    RedTwoPopup& two = openWith(500);
    // The button credits the 500 coins at once and sets isCash, so that the source's close, which
    // still runs, does not credit them again.
    two.OnWD();
    EXPECT_EQ(wallet().redData.redIcon, 500);
    EXPECT_TRUE(wex::GameManager::Instance().isCash);
    two.OnWD();  // a second press does not pay again
    EXPECT_EQ(wallet().redData.redIcon, 500);
    EXPECT_EQ(refreshed, (std::vector<bool>{true, true}));
    two.OnClose();
    EXPECT_EQ(sourceCloses, 1);
    EXPECT_EQ(wallet().redData.redIcon, 500);
    // The close has to clear the flag, otherwise the next envelope would be taken as already paid
    // and its 200 coins lost. With the flag clear the balance goes from 500 to 700.
    EXPECT_FALSE(wex::GameManager::Instance().isCash);
    RedTwoPopup& next = openWith(200);
    next.OnClose();
    EXPECT_EQ(wallet().redData.redIcon, 700);
    next.OnClose();  // a second close of the same opening pays nothing more
    EXPECT_EQ(wallet().redData.redIcon, 700);
    EXPECT_EQ(sourceCloses, 2);
}

TEST_F(StepTwoTest, ACloseCallbackThatFailsStillClearsIsCash) {
    // The source's callback throws after the withdraw button has set isCash. The exception must
    // reach the caller, but the flag may not outlive it, or the next envelope would go uncredited.
    RedTwoPopup& two = openWith(500, true, [] { throw wex::GameError("disk full"); });
    two.OnWD();
    EXPECT_THROW(two.OnClose(), wex::GameError);
    EXPECT_FALSE(wex::GameManager::Instance().isCash);
}

TEST_F(StepTwoTest, TheBalanceLineAndTheBarShowTheEnvelopeAgainstTheNextTier) {
    // The next tier is 3000 coins: the balance of 600 starts the bar at 0.2, the envelope of 300
    // adds 0.1, and the text shows the sum, 30.00%.
    wallet().UpdateRedIcon(600);
    RedTwoPopup& two = openWith(300);
    EXPECT_EQ(text(two.txtHave), "领取后余额≈<size=34><color=#ff3210>0.06元</color></size>");
    EXPECT_EQ(text(two.txtPro), "30.00%");
    EXPECT_FLOAT_EQ(two.startValue, 0.2f);
    EXPECT_FLOAT_EQ(two.addValue, 0.1f);
    EXPECT_FALSE(shownPart(two.btnDouble));
    // The bar is filled over time, so its end value is checked only after the fill has run.
    runSeconds(0.6);
    EXPECT_NEAR(two.imgPro->fillAmount(), 0.3f, 1e-4);
    EXPECT_FALSE(two.willShow);
    EXPECT_FALSE(shownPart(two.imgCan));
}

TEST_F(StepTwoTest, ARewardThatFillsTheBarShows100PercentAndOpensTheWithdrawPanelOnClose) {
    int panels = 0;
    EnvelopeLinks::Get().showWithdrawUI = [&](bool, std::function<void()>) { ++panels; };
    // Together with the envelope this makes 7500 coins, well beyond a tier of 3000, so the bar
    // stops at 100% and the close leads on to the withdraw panel.
    wallet().UpdateRedIcon(2500);
    RedTwoPopup& two = openWith(5000);
    EXPECT_EQ(text(two.txtPro), "100%");
    EXPECT_EQ(text(two.txtMore), "当前有额度可提现");
    runSeconds(0.6);
    EXPECT_TRUE(two.willShow);
    EXPECT_TRUE(shownPart(two.imgCan));
    two.OnClose();
    EXPECT_EQ(panels, 1);
}

TEST_F(StepTwoTest, AClosingDuringTheFillActsOnThisOpeningsBar) {
    int panels = 0;
    EnvelopeLinks::Get().showWithdrawUI = [&](bool, std::function<void()>) { ++panels; };
    openWith(5000).OnClose();  // full at once: the close finishes the fill first
    EXPECT_EQ(panels, 1);
    // Of the 5000 coins credited by the close, 3000 are spent, which is 0.3 yuan. The 2000 left
    // and the next 100 do not fill the bar, so only a mark left by the previous opening could open
    // the panel.
    wallet().SpendOnWithdraw(0.3f, 3000);  // the balance is spent again
    RedTwoPopup& two = openWith(100);
    two.OnClose();  // the previous opening's full bar does not open the panel again
    EXPECT_EQ(panels, 1);
}

TEST_F(StepTwoTest, PigCoinsAreShownAndCreditedOnlyWhenAdded) {
    std::vector<int> pigCredits;
    int pigIcon = 7;
    auto& links = EnvelopeLinks::Get();
    // The link reads the variable at each call, so the test can change the pig amount between
    // openings.
    links.getPigIcon = [&] { return pigIcon; };
    links.updatePiggyBank = [&](int p) { pigCredits.push_back(p); };
    RedTwoPopup& two = openWith(100, true);
    EXPECT_TRUE(shownPart(two.pigAdd));
    EXPECT_EQ(text(two.txtPigAdd), "+7");
    // The pig coins are credited at the opening already, unlike the red coins, which wait for the
    // close.
    EXPECT_EQ(pigCredits, (std::vector<int>{7}));
    two.OnClose();

    openWith(100, false);  // the cat panel's envelopes
    EXPECT_FALSE(shownPart(two.pigAdd));
    EXPECT_EQ(pigCredits.size(), 1u);

    // With an amount of zero there is neither a line nor a credit, even though the opening asks
    // for pig coins.
    pigIcon = 0;
    openWith(100, true);
    EXPECT_FALSE(shownPart(two.pigAdd));
    EXPECT_EQ(pigCredits.size(), 1u);
}

TEST_F(StepTwoTest, ShowingAgainCreditsNoPigCoinsBeforeTheOpening) {
    std::vector<int> pigCredits;
    EnvelopeLinks::Get().getPigIcon = [] { return 5; };
    EnvelopeLinks::Get().updatePiggyBank = [&](int p) { pigCredits.push_back(p); };
    openWith(100, true).OnClose();
    // Shows the panel without OnOpen. The credit belongs to the opening, so the count must stay at
    // the one from the line before.
    stepTwo();
    EXPECT_EQ(pigCredits.size(), 1u);
}

TEST_F(StepTwoTest, WithoutThePiggyBankThePigLineStaysHidden) {
    // No pig link is set in this test, so the opening has to do without an amount, and the red
    // coins must still be credited at the close.
    RedTwoPopup& two = openWith(100, true);
    EXPECT_FALSE(shownPart(two.pigAdd));
    two.OnClose();
    EXPECT_EQ(wallet().redData.redIcon, 100);
}

TEST_F(StepTwoTest, TheCloseButtonAsksForThePacedInterstitialFromLevelTwo) {
    RedTwoPopup& two = openWith(100);
    world->tick();  // the start hook wires the buttons
    // Forgets the calls made while opening, so that any call left at the end comes from the click.
    // The click is needed because the other tests call OnClose directly and pass the button's
    // handler by.
    host.clearCalls();
    two.btnClose->onClick().invoke();
    EXPECT_EQ(sourceCloses, 1);
    EXPECT_FALSE(host.calls().empty());
}

TEST_F(StepTwoTest, ClosingWithTheHudUpFliesRedAndPigCoinsIntoItsCounters) {
    auto& hudLinks = WalletHudLinks::Get();
    wex::GameObject* cash = world->createObject("CashSpot", uiRoot, true);
    wex::GameObject* pig = world->createObject("PigButton", uiRoot, true);
    // The two spots lie on opposite sides, at x = 1 and x = -1, so coins flying to the wrong
    // counter would be noticed.
    cash->transform().setPosition(wex::Vec3{1, 5, 0});
    pig->transform().setPosition(wex::Vec3{-1, 5, 0});
    hudLinks.cashTarget = [&] { return &cash->transform(); };
    hudLinks.piggyBankBtn = [&] { return &pig->transform(); };

    openWith(100).OnClose();  // no HUD: nothing flies
    EXPECT_FALSE(RedFly::instance);

    registerHudComponents();
    // From here on the HUD panel exists, which is the only thing that differs from the first
    // close, where the targets were already set.
    UIManager::Instance().Show<GamePanel>(UIType::Fixed);
    ASSERT_TRUE(UIManager::Instance().GetBase<GamePanel>());
    openWith(100).OnClose();
    // A flight of three ends about 1.2 s after its start, so by now the sprites have landed and
    // are back in their lists.
    runSeconds(1.3);
    ASSERT_TRUE(RedFly::instance);
    ASSERT_TRUE(PigFly::instance);
    ASSERT_EQ(RedFly::instance->mlist.size(), 3u);
    ASSERT_EQ(PigFly::instance->mlist.size(), 3u);
    EXPECT_NEAR(RedFly::instance->mlist[0]->position().x, 1, 1e-3);
    EXPECT_NEAR(PigFly::instance->mlist[0]->position().x, -1, 1e-3);
}

// ---- the awaken envelope through the bridge's links

TEST_F(EnvelopeTest, TheAwakenEnvelopePaysOneEnvelopeAfterItsVideo) {
    // With the flag still set the envelope would open without its video, and the request checked
    // below would not exist.
    wallet().SetFirstBag();
    AwakenEnvelope::Open();
    OpenRedPopup3* one = UIManager::Instance().GetBase<OpenRedPopup3>();
    ASSERT_TRUE(shown(one));
    one->OnOpenPrss();
    EXPECT_EQ(std::get<std::string>(host.callsTo("showRwAd").at(0).args.at(0)), AwakenEnvelope::kVideoId);
    replyAd("AdCompleteCallback");
    world->tick();  // the 0 s timer
    RedTwoPopup* two = UIManager::Instance().GetBase<RedTwoPopup>();
    ASSERT_TRUE(shown(two));
    EXPECT_FALSE(shownPart(one->defult));
    // The amount is not fixed, so it is read back from the label and later compared with the
    // balance: what was shown is what is paid.
    const int amount = std::stoi(two->txtAdd->text());
    EXPECT_GT(amount, 0);
    EXPECT_TRUE(shownPart(two->effect));
    two->OnClose();
    EXPECT_EQ(wallet().redData.redIcon, amount);
    EXPECT_FALSE(shownPart(two->effect));
}

}  // namespace
