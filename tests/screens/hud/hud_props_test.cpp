// The HUD's balances, bar slides, next button, the three in-level props (+10 steps, the armed
// meteor strike and colour sort with their direction panel and aiming mask) and the energy bar
// with its magic bottle, on the real template.
#include <cmath>

#include "foundation/ui/ui_root.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/pieces/piece_components.h"
#include "gameplay/props/prop_components.h"
#include "platform/input/screen.h"
#include "screens/hud/hud_fixture.h"
#include "screens/hud/hud_wallet.h"

namespace {

using hud_test::BallType;
using hud_test::HudFixture;
using hud_test::SortType;
using fly_test::framesFor;

// Plays the player's side of the bottom bar and the energy bar: a case fills in the saved prop
// counts, shows the panel, clicks buttons and lets the clock run past each delay. The engine's
// answers are recorded in counters and lists, so a prop that must not fire is proved by an empty
// list after enough time. The saved counts are plain fields the panel reads on show or in
// RefreshBottomUI(), while coins, power and diamonds are observables it follows by itself. An
// armed prop is tracked in inputPos, where 0 is none, 1 the meteor and 2 the colour sort.
class HudPropsTest : public HudFixture {
protected:
    HudPropsTest() {
        // The landed magic bottle is a prop with a colour.
        wex::registerPieceComponents();
        // The registrations and saved data must be in place before a case calls show(), because
        // the panel and the landed bottle are built from them.
        wex::registerPropComponents();
        wex::DataManager::Instance().data = wex::GameData{};
        wex::DataManager::Instance().data.FristJoinGame = false;
        // These hooks join the ones the base constructor has already bound. The base destructor
        // replaces the whole HudLevel, so they need no clean-up here.
        HudLevel& l = GamePanel::level;
        l.EliminatPower = [this] { return &power; };
        l.DiamondSub = [this] { return &diamonds; };
        l.MeteorBombing = [this](wex::Vec2 at) { meteors.push_back(at); };
        l.AdjacentPos = [this](bool) { ++sorts; };
        l.DestoryLevel = [this] { ++destroyed; };
        l.SetCurrentLevel = [this](int v) { currentLevel = v; };
        // A fixed spot in place of a drawn one lets the bottle's landing position be checked.
        l.RomdRangBallPos = [] { return wex::Vec3{1, 2, 0}; };
        l.AdoptMagicBottle = [this](wex::Transform& b) { bottles.push_back(&b); };
        HudWallet::RedCoin = [this] { return &redCoin; };
    }
    ~HudPropsTest() override {
        // RedCoin lives outside GamePanel::level, so the base class doesn't reset it. Left bound,
        // it would point into a destroyed fixture.
        HudWallet::RedCoin = nullptr;
        wex::DataManager::Instance().data = wex::GameData{};
    }
    GamePanel& show() { return showHud({{BallType::ColorBall, SortType::Red, 12}}); }
    wex::GameData& data() { return wex::DataManager::Instance().data; }
    // Goes straight to the listeners and not through the button's press(). The double-tap case
    // relies on this to deliver a second tap after the mask has been hidden.
    static void click(const wex::Ref<wex::Button>& b) { b->onClick().invoke(); }
    bool maskShown() { return UIManager::Instance().root->IsMaskShown(); }

    wex::ObservableValue<double> redCoin{3599};
    wex::ObservableValue<int> power{0};
    wex::ObservableValue<int> diamonds{0};
    std::vector<wex::Vec2> meteors;
    int sorts = 0;
    int destroyed = 0;
    std::vector<wex::Transform*> bottles;
};

TEST(GamePanelTexts, CashShowsYuanTruncatedToWholeHundredths) {
    // 10000 coins make one yuan, so 100 coins make one hundredth. The text is cut and not rounded:
    // 19999 coins are 1.9999 yuan and read 1.99, and 999 coins read 0.09.
    const std::pair<double, const char*> cases[] = {
        {0, "0.00"},     {999, "0.09"},  {1000, "0.10"},  {9999, "0.99"}, {10000, "1.00"},
        {19999, "1.99"}, {500, "0.05"},  {3599, "0.35"},  {12345, "1.23"}, {99.9, "0.00"},
    };
    for (auto [coins, yuan] : cases)
        EXPECT_EQ(GamePanel::cashTextOf(coins), std::string(yuan) + "<color=23>元</color>") << coins;
    // This variant takes an amount already in yuan, not coins, so 12.5 is only padded to two
    // decimals.
    EXPECT_EQ(GamePanel::largeCashTextOf(12.5f), "12.50<size=20>元</size>");
}

TEST(GamePanelTexts, EnergyMarkerRidesFromMinus54Point3To30) {
    EXPECT_FLOAT_EQ(GamePanel::energyMarkerY(0), -54.3f);
    // The marker moves in a straight line over 84.3 units for 300 energy. Half the energy gives
    // -54.3 + 42.15 = -12.15.
    EXPECT_FLOAT_EQ(GamePanel::energyMarkerY(150), -12.15f);
    EXPECT_FLOAT_EQ(GamePanel::energyMarkerY(300), 30.0f);
    EXPECT_FLOAT_EQ(GamePanel::energyMarkerY(450), 30.0f) << "clamped";
}

TEST_F(HudPropsTest, CountersFollowTheWalletAndTheDiamonds) {
    GamePanel& hud = show();
    EXPECT_EQ(hud.cashText->text(), "0.35<color=23>元</color>") << "the balance at once";
    redCoin.set(12345);
    EXPECT_EQ(hud.cashText->text(), "1.23<color=23>元</color>");
    diamonds.set(7);
    EXPECT_EQ(hud.diamondText->text(), "7");
}

TEST_F(HudPropsTest, ShowRaisesTheInputMaskAndTheStartBannerLowersIt) {
    show();
    world->runFor(3);
    // The first show of a run releases the input at once in its start hook, so the mask can be
    // tested only from the second show on.
    show();  // the next level: the panel is shown again
    EXPECT_TRUE(maskShown()) << "no tap reaches the board while the banner plays";
    // With one target the banner takes 0.5 + 0.5 s of slide and 0.25 + 0.25 + 0.6 s for the icon,
    // 2.1 s in all, so 2.2 s is just past the release.
    world->runFor(2.2);
    EXPECT_FALSE(maskShown()) << "a raised mask that nothing lowers would lock the level";
}

TEST_F(HudPropsTest, TallScreensMoveThePiggyBankAndTheTopBarDown) {
    struct Case {
        int w, h;
        float fit;
    };
    for (Case c : {Case{1080, 2340, 60}, Case{1080, 1920, 0}}) {
        SCOPED_TRACE(c.h);
        wex::Screen::get().setWindowSize(c.w, c.h);
        // The panel is destroyed and built anew so that its screen fit is worked out for the new
        // window size.
        UIManager::Instance().Destroy("GamePanel");
        world->tick();
        GamePanel& hud = show();
        EXPECT_FLOAT_EQ(hud.ScreenFitPos, c.fit);
        world->runFor(hud.animTime + 0.05);
        // A larger offset means further down, since the bar's y is negative when shown. The tall
        // screen puts it 60 units lower than the other one.
        EXPECT_NEAR(hud.topParent->anchoredPosition().y, -(hud.topAnimPos.y + c.fit), 1e-3);
    }
}

TEST_F(HudPropsTest, HideSlidesTheTopBarOutAndTheNextShowBackIn) {
    GamePanel& hud = show();
    world->runFor(hud.animTime + 0.05);
    UIManager::Instance().Hide<GamePanel>();
    world->runFor(hud.animTime + 0.05);
    // The hidden position mirrors the shown one: plus topAnimPos.y is out of view and minus
    // topAnimPos.y is in view.
    EXPECT_NEAR(hud.topParent->anchoredPosition().y, hud.topAnimPos.y, 1e-3);
    show();
    world->runFor(hud.animTime + 0.05);
    EXPECT_NEAR(hud.topParent->anchoredPosition().y, -hud.topAnimPos.y, 1e-3);
}

TEST_F(HudPropsTest, NextButtonLeavesTheLevelAndResetsLevelsFromFiveOn) {
    // Level 5 is the first that goes back to 1, and level 4 is the last that keeps its number.
    for (auto [level, after] : {std::pair{5, 1}, std::pair{4, 4}}) {
        SCOPED_TRACE(level);
        currentLevel = level;
        GamePanel& hud = show();
        hud.nextBtn->gameObject().SetActive(true);
        // The counter carries over from the previous pass of the loop, so the check is on its
        // increase.
        const int before = destroyed;
        click(hud.nextBtn);
        EXPECT_EQ(destroyed, before + 1);
        EXPECT_EQ(currentLevel, after);
        world->runFor(0.25);
        EXPECT_FALSE(hud.gameObject().activeSelf()) << "the panel hides itself";
        EXPECT_FALSE(hud.nextBtn->gameObject().activeSelf()) << "it hides itself";
    }
}

TEST_F(HudPropsTest, PropCountsShowTheirNumbersAndAPlusForNone) {
    data().addStepN = 2;
    data().addBombN = 0;
    data().addRefreshN = 11;
    GamePanel& hud = show();
    EXPECT_EQ(hud.stepText->text(), "2");
    EXPECT_EQ(hud.bombText->text(), "+");
    EXPECT_EQ(hud.refreshText->text(), "11");
    data().addRefreshN = -1;
    // A changed count doesn't announce itself, so the labels have to be refreshed by an explicit
    // call.
    hud.RefreshBottomUI();
    EXPECT_EQ(hud.refreshText->text(), "+") << "a damaged count reads as none";
}

TEST_F(HudPropsTest, AddStepsDisarmsAnArmedProp) {
    data().addStepN = data().addBombN = 1;
    GamePanel& hud = show();
    click(hud.bombBtn);
    ASSERT_EQ(hud.inputPos, 1);
    click(hud.stepBtn);
    EXPECT_EQ(hud.inputPos, 0);
    EXPECT_FALSE(hud.maskBtn->gameObject().activeSelf());
    // The icon needs about 1 s to land and the ten steps then come 0.2 s apart, so all are in by
    // 3.2 s. The same wait outlasts the meteor's 1.7 s delay, which proves the armed strike was
    // dropped.
    world->runFor(3.2);
    EXPECT_TRUE(meteors.empty());
    EXPECT_EQ(steps.value(), 30);
}

TEST_F(HudPropsTest, HideClearsTheBottleFlagAndTheBarsFullEffect) {
    unlockLevel = 6;
    GamePanel& hud = show();
    wex::Transform* effect = hud.EnergImg->transform().parent()->find("effect");
    ASSERT_NE(effect, nullptr);
    // The effect is switched on by hand so that the hide has something to clear, whatever the bar
    // itself does with it.
    effect->gameObject().SetActive(true);
    power.set(300);
    ASSERT_TRUE(hud.SHOW);
    // Hiding comes right after the bar fills, while the bottle is still on its way, so the flag
    // can't have been cleared by its normal timer.
    UIManager::Instance().Hide<GamePanel>();
    EXPECT_FALSE(hud.SHOW);
    EXPECT_FALSE(effect->gameObject().activeSelf());
}

TEST_F(HudPropsTest, PropsWithNoneLeftArmNothingAndSpendNothing) {
    data().addStepN = data().addBombN = data().addRefreshN = 0;
    GamePanel& hud = show();
    for (auto* b : {&hud.stepBtn, &hud.bombBtn, &hud.refreshBtn}) click(*b);
    // 2.5 s is longer than both the icon's flight and the meteor's delay, so an action started by
    // mistake would have shown its effect.
    world->runFor(2.5);
    EXPECT_EQ(hud.inputPos, 0);
    EXPECT_FALSE(hud.maskBtn->gameObject().activeSelf());
    EXPECT_EQ(steps.value(), 20);
    EXPECT_EQ(data().addStepN, 0);
}

TEST_F(HudPropsTest, AddStepsAddsOneEvery0point2SecondsAfterTheIconLands) {
    data().addStepN = 1;
    GamePanel& hud = show();
    click(hud.stepBtn);
    EXPECT_TRUE(maskShown());
    // The click alone spends nothing. The count and the first step both change when the icon
    // lands, about 1 s after the click.
    world->runFor(0.95);
    EXPECT_EQ(steps.value(), 20) << "the icon is still flying";
    EXPECT_EQ(data().addStepN, 1);
    world->runFor(0.1);
    EXPECT_EQ(data().addStepN, 0) << "the count drops at landing";
    EXPECT_EQ(hud.stepText->text(), "+");
    EXPECT_GE(steps.value(), 21);
    // This brings the clock to 1.9 s. Steps were added at about 1.0, 1.2, 1.4, 1.6 and 1.8 s,
    // which makes 20 + 5 = 25.
    world->runFor(0.85);
    EXPECT_EQ(steps.value(), 25) << "one every 0.2 s";
    world->runFor(1.0);
    EXPECT_EQ(steps.value(), 30);
    EXPECT_EQ(hud.RemainingStepsText->text(), "30");
    EXPECT_FALSE(maskShown()) << "released once the icon has grown back";
}

TEST_F(HudPropsTest, PressingTheMeteorTwiceDisarmsItWithoutFiring) {
    data().addBombN = 3;
    GamePanel& hud = show();
    click(hud.bombBtn);
    EXPECT_EQ(hud.inputPos, 1);
    EXPECT_TRUE(hud.maskBtn->gameObject().activeSelf());
    EXPECT_TRUE(hud.choosePorpEffect->gameObject().activeSelf());
    // One highlight object serves the props and is moved under the button of the armed one.
    EXPECT_EQ(hud.choosePorpEffect->parent(), &hud.bombBtn->transform());
    world->runFor(hud.animTime + 0.05);
    EXPECT_NEAR(hud.propDirTran->anchoredPosition().y, -hud.topAnimPos.y, 1e-3) << "direction panel in";
    EXPECT_EQ(hud.propDirTran->find("title")->GetComponent<wex::Text>()->text(), "流星雨");

    click(hud.bombBtn);
    EXPECT_EQ(hud.inputPos, 0);
    EXPECT_FALSE(hud.maskBtn->gameObject().activeSelf());
    EXPECT_FALSE(hud.choosePorpEffect->gameObject().activeSelf());
    // Waiting longer than the 1.7 s strike delay shows that the second press cancelled the meteor
    // and did not merely hide the mask.
    world->runFor(2.0);
    EXPECT_TRUE(meteors.empty());
    EXPECT_EQ(data().addBombN, 3);
    EXPECT_NEAR(hud.propDirTran->anchoredPosition().y, hud.topAnimPos.y, 1e-3) << "direction panel out";
}

TEST_F(HudPropsTest, ArmingTheColourSortReplacesAnArmedMeteor) {
    data().addBombN = data().addRefreshN = 1;
    GamePanel& hud = show();
    click(hud.bombBtn);
    // Pressing another prop switches the choice directly, without a disarm in between. The aiming
    // mask stays up and the direction panel takes the new prop's text.
    click(hud.refreshBtn);
    EXPECT_EQ(hud.inputPos, 2);
    EXPECT_TRUE(hud.maskBtn->gameObject().activeSelf());
    EXPECT_EQ(hud.propDirTran->find("dir")->GetComponent<wex::Text>()->text(), "点击任意位置,将糖果按颜色分类");
    click(hud.maskBtn);
    EXPECT_EQ(sorts, 1) << "the mask fires the colour sort, not the meteor";
    world->runFor(2.0);
    EXPECT_TRUE(meteors.empty());
    EXPECT_EQ(data().addRefreshN, 0);
    EXPECT_EQ(data().addBombN, 1);
    EXPECT_EQ(hud.inputPos, 0);
    EXPECT_FALSE(maskShown());
}

TEST_F(HudPropsTest, TheMaskFiresTheMeteorOnceEvenWhenTappedTwice) {
    data().addBombN = 2;
    GamePanel& hud = show();
    click(hud.bombBtn);
    click(hud.maskBtn);
    // The first tap has already set the panel back to unarmed, so this one must find nothing to
    // fire. One strike and one spent bomb, 2 down to 1, confirm it.
    click(hud.maskBtn);
    EXPECT_TRUE(maskShown());
    EXPECT_FALSE(hud.maskBtn->gameObject().activeSelf()) << "disarmed at once";
    // The two waits bracket the strike: nothing at 1.65 s, and one hit by 1.75 s.
    world->runFor(1.65);
    EXPECT_TRUE(meteors.empty()) << "the strike lands 1.7 s after the tap";
    world->runFor(0.1);
    ASSERT_EQ(meteors.size(), 1u);
    EXPECT_EQ(data().addBombN, 1);
    EXPECT_EQ(hud.bombText->text(), "1");
    EXPECT_FALSE(maskShown());
}

TEST_F(HudPropsTest, EnergyBarStaysStillBelowUnlockedLevelSix) {
    unlockLevel = 5;
    GamePanel& hud = show();
    power.set(150);
    world->runFor(2.0);
    EXPECT_FLOAT_EQ(hud.EnergImg->fillAmount(), 0.0f);
    EXPECT_NEAR(hud.EnergyPro->anchoredPosition().y, -54.3f, 1e-3);
}

TEST_F(HudPropsTest, EnergyBarFollowsThePowerFromLevelSix) {
    unlockLevel = 6;
    GamePanel& hud = show();
    // The reset happens in the tick inside showHud(), so a case must set its power after show() or
    // lose it.
    EXPECT_EQ(power.value(), 0) << "the start hook empties the energy";
    power.set(150);
    world->runFor(1.55);
    // 150 of 300 energy fills half the bar. The marker is checked 0.3 s later because it settles
    // after the fill.
    EXPECT_NEAR(hud.EnergImg->fillAmount(), 0.5f, 1e-3);
    world->runFor(0.3);
    EXPECT_NEAR(hud.EnergyPro->anchoredPosition().y, -12.15f, 1e-3);
}

TEST_F(HudPropsTest, AFullBarEmptiesAndSendsOneMagicBottleToTheBoard) {
    unlockLevel = 6;
    GamePanel& hud = show();
    wex::RectTransform& bar = *hud.EnergImg->transform().parent()->gameObject().rectTransform();
    // Stops 10 short of full and lets the bar settle, so the next change is the one that completes
    // it.
    power.set(290);
    world->runFor(2.0);
    power.set(300);
    // The panel writes 0 back from inside the notification for 300, so set() returns with the
    // energy already spent.
    EXPECT_EQ(power.value(), 0) << "the energy is spent";
    EXPECT_TRUE(hud.SHOW);
    EXPECT_EQ(bar.anchoredPosition(), (wex::Vec2{200, 200}));
    world->runFor(0.5);
    // The value itself is kept at 40, but the bar ignores it while SHOW is set and is still empty
    // once the bottle has landed.
    power.set(40);  // gained while the bottle flies: not shown
    world->runFor(0.55);
    ASSERT_EQ(bottles.size(), 1u) << "the bottle lands 1 s after leaving";
    // Landed at the drawn spot; a real body, it may have begun to fall since.
    EXPECT_NEAR(bottles[0]->position().x, 1, 1e-3);
    // The tolerance is wider than for x because gravity may already have pulled the bottle down a
    // little.
    EXPECT_NEAR(bottles[0]->position().y, 2, 0.05);
    EXPECT_NEAR(bottles[0]->localScale().x, 1.2f, 1e-4);
    world->runFor(0.2);
    EXPECT_FALSE(hud.SHOW) << "cleared 1.2 s later";
    world->runFor(1.0);
    EXPECT_EQ(bar.anchoredPosition(), (wex::Vec2{0, 0})) << "the bar glides back";
    EXPECT_FLOAT_EQ(hud.EnergImg->fillAmount(), 0.0f) << "the tweens toward empty prevail";
    // With SHOW cleared the bar follows the energy again: 60 of 300 is 0.2, and no second bottle
    // is sent.
    power.set(60);
    world->runFor(1.6);
    EXPECT_NEAR(hud.EnergImg->fillAmount(), 0.2f, 1e-3);
    EXPECT_EQ(bottles.size(), 1u);
}

}  // namespace
