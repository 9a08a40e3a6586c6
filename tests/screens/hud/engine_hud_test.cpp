// The HUD bound to the real level engine: the boot's level load shows it on the Fixed layer with
// the level's targets and steps, a tap on a real group is followed by the step counter, the score
// bar and (once the target flights land) the target slot, the skip button reaches the engine,
// running out of steps opens NoStepPop unless the level is won, and flights outlive neither the
// level nor the HUD.
#include <algorithm>

#include "gameplay/level/board_links.h"
#include "platform/input/input.h"
#include "screens/hud/engine_hud_fixture.h"

namespace {

using hud_test::EngineHudTest;
using wex::BallType;
using wex::SortType;

// The first target flight lands this long after the tap: the first piece's stagger (0.085 s)
// plus the flight (1.4 s).
constexpr double kFirstLanding = 0.085 + 1.4;

nlohmann::json stillLevelWithTarget(int steps, const char* colour, int num) {
    nlohmann::json level = wex::testing::stillLevel(steps);
    wex::testing::settingOfLevel(level)["cc"] = {{{"ballType", "ColorBall"}, {"colorType", colour}, {"num", num}}};
    return level;
}

TEST_F(EngineHudTest, TheBootsLevelLoadShowsTheHudOnTheFixedLayerWithLevelOnesTargetAndSteps) {
    GamePanel& hud = bootAt(1);
    UIManager& ui = UIManager::Instance();
    EXPECT_EQ(hud.transform().parent(), ui.fixedRoot.get());
    EXPECT_TRUE(hud.gameObject().activeInHierarchy());
    EXPECT_EQ(gm->gamePanel.get(), &hud) << "the engine keeps the HUD";
    ASSERT_EQ(gm->hud(), static_cast<wex::BoardHud*>(&hud));

    ASSERT_EQ(gm->level->cc.size(), 1u);
    EXPECT_TRUE(slot(hud, 0).gameObject().activeSelf());
    EXPECT_EQ(slotIcon(hud, 0), "BallSprite/ColorBall_Red");
    EXPECT_EQ(slotText(hud, 0), std::to_string(gm->level->cc[0].num));
    for (int i = 1; i < hud.PassParent->childCount(); ++i) EXPECT_FALSE(slot(hud, i).gameObject().activeSelf()) << i;
    EXPECT_EQ(hud.levelText->text(), "关卡 1");
    world.tick();  // the panel's start hook subscribes to the engine's counters
    EXPECT_EQ(hud.RemainingStepsText->text(), std::to_string(gm->level->RemainingSteps));
    EXPECT_EQ(gm->RemainingSteps.value(), 30);
    EXPECT_FALSE(hud.energybtn->gameObject().activeSelf()) << "no energy button before unlocked level 6";
}

TEST_F(EngineHudTest, TargetSlotsFollowTheLevelsTargetOrderAndANextLevelRefillsThem) {
    GamePanel& hud = bootAt(5);
    const auto& cc = gm->level->cc;
    ASSERT_EQ(cc.size(), 4u) << "three colours and the vortex ball";
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gm->GetCondition(cc[i].key()), i) << "the engine's index is the slot";
        EXPECT_EQ(slotIcon(hud, i), "BallSprite/" + cc[i].key());
        EXPECT_EQ(slotText(hud, i), std::to_string(cc[i].num));
        EXPECT_TRUE(slot(hud, i).gameObject().activeSelf());
    }

    gm->DestoryLevel();
    wex::DataManager::Instance().data.UnlockLevel = 3;
    gm->LoadLevel();
    EXPECT_EQ(UIManager::Instance().GetBase<GamePanel>(), &hud) << "the panel is made once and shown again";
    EXPECT_EQ(slotText(hud, 0), std::to_string(gm->level->cc[0].num));
    EXPECT_EQ(slotText(hud, 1), std::to_string(gm->level->cc[1].num));
    EXPECT_FALSE(slot(hud, 2).gameObject().activeSelf());
    EXPECT_EQ(hud.RemainingStepsText->text(), std::to_string(gm->level->RemainingSteps));
    EXPECT_EQ(hud.levelText->text(), "关卡 3");
}

TEST_F(EngineHudTest, ATapOnARealGroupIsFollowedByTheStepsTheScoreAndTheTargetSlot) {
    GamePanel& hud = bootAt(3);  // red and blue targets: one red group does not win it
    ASSERT_EQ(gm->GetCondition("ColorBall_Red"), 0);
    world.runFor(8.0);  // the first board falls in and settles
    const int target = gm->remainingOf("ColorBall_Red");
    auto group = largestGroupOf(SortType::Red);
    ASSERT_GE(group.size(), 2u) << "no red group on the settled board";
    const int n = static_cast<int>(group.size());
    ASSERT_LT(n, target) << "the slot should count to a middle value";
    ASSERT_EQ(slotText(hud, 0), std::to_string(target));
    const int steps = gm->RemainingSteps.value();
    std::vector<wex::Ref<wex::GameObject>> cleared;
    for (auto& b : group) cleared.emplace_back(&b->gameObject());

    gm->TapAt(group.front()->transform().position().xy());
    EXPECT_EQ(hud.RemainingStepsText->text(), std::to_string(steps - 1)) << "the counter follows the step";
    const int score = gm->LevelScore.value();
    EXPECT_GT(score, 0);
    EXPECT_FLOAT_EQ(hud.SorePro->fillAmount(), tables().GetStarPro(score)) << "the score bar follows the score";
    const int left = target - n;
    EXPECT_EQ(gm->remainingOf("ColorBall_Red"), left);
    EXPECT_FALSE(gm->OverGame);

    world.runFor(kFirstLanding - 0.05);
    EXPECT_EQ(slotText(hud, 0), std::to_string(target)) << "the slot waits for the flights";
    world.runFor(2.0);
    EXPECT_EQ(slotText(hud, 0), std::to_string(left)) << "the slot counts down once the flights land";
    for (auto& o : cleared) EXPECT_FALSE(o && o->activeInHierarchy()) << "a cleared ball is still on the board";
}

TEST_F(EngineHudTest, RewardSkipHidesItselfAndTheEngineCountsTheStepsLeft) {
    GamePanel& hud = bootAt(1);
    world.tick();
    gm->isRewardTime = true;  // the button shows only in the bonus phase
    hud.RewardSkip->gameObject().SetActive(true);
    EXPECT_TRUE(hud.RewardSkip->press());
    EXPECT_FALSE(hud.RewardSkip->gameObject().activeSelf());
    EXPECT_EQ(gm->LevelScore.value(), 30 * wex::GameManager::kSkipScorePerStep);
    EXPECT_FLOAT_EQ(hud.SorePro->fillAmount(), tables().GetStarPro(gm->LevelScore.value()));
}

TEST_F(EngineHudTest, TheHudsBonusPhaseEndsWithTheLevelItWasStartedFor) {
    GamePanel& hud = bootAt(1);
    world.runFor(wex::GameManager::kStartDelay + 0.05);
    gm->OverGame = true;  // won, with every step left: the HUD's bonus banner runs first
    hud.RewardTime();
    world.runFor(1.0);
    ASSERT_FALSE(gm->isRewardTime) << "the banner still plays";

    gm->DestoryLevel();
    gm->LoadLevel();
    world.runFor(8.0);
    EXPECT_FALSE(gm->isRewardTime) << "the new level never enters a bonus phase";
    EXPECT_EQ(gm->LevelScore.value(), 0);
    EXPECT_FALSE(hud.RewardSkip->gameObject().activeSelf());

    // The HUD's next win runs its own bonus phase (the old run does not hold it up).
    gm->OverGame = true;
    hud.RewardTime();
    world.runFor(8.0);
    EXPECT_TRUE(gm->isRewardTime);
}

// Plays the last step of a still level on a pair of red balls; `targetNum` red balls are the
// level's target, so 2 makes the last step the winning one.
class LastStep : public EngineHudTest {
protected:
    void playLastStep(int targetNum) {
        bootInto(1, stillLevelWithTarget(1, "Red", targetNum));
        world.runFor(wex::GameManager::kStartDelay + 0.05);
        auto pair = placeRow(SortType::Red, {0, 0}, 2);
        world.tick();
        UIRoot::Instance().ShowMask();
        gm->TapAt(pair[0]->transform().position().xy());
        ASSERT_EQ(gm->RemainingSteps.value(), 0);
        world.runFor(1.15);
        EXPECT_FALSE(noStepPopShown()) << "not before 1.2 s";
        world.runFor(0.1);
    }
};

TEST_F(LastStep, OpensNoStepPop1point2SecondsLaterWithInputReleased) {
    playLastStep(5);
    EXPECT_FALSE(gm->OverGame);
    EXPECT_TRUE(noStepPopShown());
    EXPECT_FALSE(UIRoot::Instance().IsMaskShown()) << "input is released for the pop-up";
}

TEST_F(LastStep, ThatWinsTheLevelOpensNothing) {
    playLastStep(2);
    EXPECT_TRUE(gm->OverGame);
    EXPECT_FALSE(noStepPopShown());
    world.runFor(1.0);
    EXPECT_FALSE(noStepPopShown());
}

TEST_F(EngineHudTest, ATapOnTheBoardWhileThePropBubbleIsOpenClicksThePropButtonFirst) {
    GamePanel& hud = bootAt(1);
    world.runFor(wex::GameManager::kStartDelay + 0.05);
    wex::BoardHud& board = *gm->hud();
    EXPECT_EQ(board.PassParent(), hud.PassParent.get());
    EXPECT_EQ(board.energybtn(), &hud.energybtn->transform());
    hud.propBtn->press();
    world.runFor(0.5);
    ASSERT_TRUE(board.isOpenPropBubble());

    const wex::Vec3 screen = wex::Camera::main()->worldToScreenPoint(wex::Vec3{0, 0, 0});
    world.service<wex::Input>().injectPointerDown(screen.xy());
    world.tick();
    world.service<wex::Input>().injectPointerUp();
    world.runFor(0.5);
    EXPECT_FALSE(board.isOpenPropBubble()) << "the board's tap closed the bubble through its button";
}

// Taps the largest red group of level 1's settled board, ends the level while the target flights
// are in the air (with the HUD too when `destroyHud`), lets them land and loads the level again.
class MidFlight : public EngineHudTest {
protected:
    void endMidFlight(bool destroyHud) {
        GamePanel& hud = bootAt(1);
        world.runFor(8.0);
        auto group = largestGroupOf(SortType::Red);
        ASSERT_GE(group.size(), 2u);
        const int underHud = hud.transform().childCount();
        gm->TapAt(group.front()->transform().position().xy());
        world.runFor(0.5);
        ASSERT_GT(hud.transform().childCount(), underHud) << "the target flights are in the air";

        gm->DestoryLevel();
        wex::Ref<GamePanel> kept(&hud);
        if (destroyHud) wex::destroy(&hud.gameObject());
        world.runFor(2.5);  // every flight has landed
        if (!destroyHud) {
            EXPECT_EQ(kept->transform().childCount(), underHud) << "every flight went back to its pool";
        }
        EXPECT_EQ(static_cast<bool>(kept), !destroyHud);

        gm->LoadLevel();
        GamePanel* shown = UIManager::Instance().GetBase<GamePanel>();
        ASSERT_NE(shown, nullptr);
        const std::string full = std::to_string(gm->level->cc[0].num);
        EXPECT_EQ(slotText(*shown, 0), full) << "the new level starts full";
        world.runFor(2.0);
        EXPECT_EQ(slotText(*shown, 0), full) << "old flights change nothing";
    }
};

TEST_F(MidFlight, EndingTheLevelLetsTheFlightsLandHarmlessly) {
    endMidFlight(false);
}

TEST_F(MidFlight, EndingTheLevelAndTheHudLeavesNoDanglingFlight) {
    endMidFlight(true);
}

}  // namespace
