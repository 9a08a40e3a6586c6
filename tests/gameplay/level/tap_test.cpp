// The tap road on hand-placed pieces: what a tap clears and spends, the group's membership rules,
// the nearest-first clear with its stagger and score, and the idle hint.
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/level/board_fixture.h"
#include "gameplay/pieces/money_ball.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"

using namespace wex;
using namespace wex::testing;

namespace {

// Every test begins on level 1 with 20 steps and a still board, places its own pieces and ticks
// once before tapping. Step checks are read against that 20: 19 means the tap was spent, 20 that
// it was not.
class TapTest : public BoardTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because serving and starting a level act on the board
        // it prepares.
        BoardTest::SetUp();
        serveLevel(1, stillLevel(20));
        startLevel(1);
    }
    // Taps at a world point and lets the board run `seconds`.
    void tap(Vec2 at, double seconds = 0) {
        // The tap goes straight to the board in world coordinates, without pointer or camera. With
        // the default of 0 seconds no time passes, so a test can look at the state right after the
        // tap.
        gm->TapAt(at);
        if (seconds > 0) world.runFor(seconds);
    }
    static Vec2 at(const Ball& b) { return b.transform().position().xy(); }
};

// The leftmost ball is tapped, so the index in the row is also the rank by distance. The scores
// are 10, 20, 30, 40 and then 50 for each of the other six: 100 + 300 = 400.
TEST_F(TapTest, ATenBallGroupClearsNearestFirstWithItsStaggerAndScores400) {
    auto row = placeRow(SortType::Red, {-3.3f, 0}, 10);
    world.tick();
    ColorBall* tapped = row[0];
    tap(at(*tapped));
    EXPECT_EQ(gm->RemainingSteps.value(), 19);
    EXPECT_EQ(gm->LevelScore.value(), 400);
    EXPECT_TRUE(gm->ClickSameBall.empty());
    // The first seven waits grow by 0.085 s each, up to 7 × 0.085 = 0.595. From the eighth on the
    // wait is 0.595 + 0.015 × rank, so 0.595 + 0.12 = 0.715 for the eighth and 0.745 for the
    // tenth.
    const float expected[] = {0.085f, 0.17f, 0.255f, 0.34f, 0.425f, 0.51f, 0.595f, 0.715f, 0.73f, 0.745f};
    for (int k = 0; k < 10; ++k) {
        EXPECT_TRUE(row[k]->isEliminat) << k;
        EXPECT_NEAR(row[k]->waitTime, expected[k], 1e-5f) << "ball " << k << " is not the " << k + 1 << "-th nearest";
        EXPECT_EQ(row[k]->returnScore, std::min(10 * (k + 1), 50));
    }
    // The references are taken before time runs, since the raw pointers in row must not be used
    // once the balls are destroyed. A reference turns false when its object is gone.
    std::vector<Ref<GameObject>> objects;
    for (ColorBall* b : row) objects.emplace_back(&b->gameObject());
    world.runFor(0.66);
    EXPECT_FALSE(objects[6]) << "the 7th ball leaves at 0.595 s + 0.04 s";
    EXPECT_TRUE(objects[7]) << "the 8th ball is still there before 0.755 s";
    // This brings the clock to 0.96 s, past the last ball's 0.745 s + 0.04 s.
    world.runFor(0.3);
    for (auto& o : objects) EXPECT_FALSE(o);
}

// The neighbour lies within reach but has another colour, so the group holds one ball, too few to
// clear.
TEST_F(TapTest, ALoneBallSpendsNothingAndLeavesNoTouchedPieces) {
    ColorBall& lone = placeBall(SortType::Red, {0, 0});
    placeBall(SortType::Blue, {0.74f, 0});
    world.tick();
    tap(at(lone), 0.5);
    EXPECT_EQ(gm->RemainingSteps.value(), 20);
    EXPECT_EQ(gm->LevelScore.value(), 0);
    EXPECT_FALSE(lone.isEliminat);
    EXPECT_TRUE(gm->ClickSameBall.empty());
    EXPECT_TRUE(gm->ClickSpecailBall.empty());
}

TEST_F(TapTest, AFreezeBallOfTheColourJoinsOtherColoursStayAndSpecialPiecesAreTouched) {
    auto row = placeRow(SortType::Red, {-1, 0}, 2);
    ColorBall& freeze = placeBall(SortType::Red, {-1 + 2 * 0.74f, 0}, BallType::FreezeBall);
    ColorBall& blue = placeBall(SortType::Blue, {-1, 0.74f});
    ColorBall& chocolate = placeBall(SortType::Default, {-1 + 0.74f, -0.74f}, BallType::Chocolate);
    world.tick();
    // Collecting is called on its own first, so both lists can be examined before a clear empties
    // the group. The blue ball belongs in neither list: it has the wrong colour and is not a
    // special piece.
    gm->CollectSameRangBall(*row[0], false);
    auto holds = [](const std::vector<Ref<Ball>>& list, const Ball& b) {
        return std::any_of(list.begin(), list.end(), [&](const Ref<Ball>& r) { return r.get() == &b; });
    };
    EXPECT_EQ(gm->ClickSameBall.size(), 3u);
    EXPECT_EQ(gm->ClickSameBall.front().get(), row[0]) << "the group starts with the tapped ball";
    EXPECT_TRUE(holds(gm->ClickSameBall, freeze));
    EXPECT_FALSE(holds(gm->ClickSameBall, blue));
    EXPECT_FALSE(holds(gm->ClickSpecailBall, blue));
    ASSERT_EQ(gm->ClickSpecailBall.size(), 1u);
    EXPECT_EQ(gm->ClickSpecailBall[0].get(), &chocolate);
    // The direct call leaves its finds in the lists, so they are emptied by hand to let the tap
    // below start afresh.
    gm->ClickSameBall.clear();
    gm->ClickSpecailBall.clear();

    tap(at(*row[0]));
    EXPECT_EQ(gm->ClickSpecailBall.size(), 1u) << "the touched piece waits for its hit";
    world.runFor(GameManager::kSpecialHitDelay + 0.02);
    EXPECT_TRUE(gm->ClickSpecailBall.empty());
}

TEST_F(TapTest, ATappedPieceMissingFromItsOwnQueryDoesNothing) {
    // The tapped ball's collider sits 1.5 above its centre: the tap hits it, but the group query
    // around its centre only finds the two balls placed there.
    ColorBall& odd = placeBall(SortType::Red, {0, 0});
    odd.circleOff = {0, 3};
    // These two are 0.74 apart and of the tapped colour, so the query does find a pair. The tap
    // must still be dropped, because the tapped ball is not among the results.
    placeBall(SortType::Red, {-0.37f, 0});
    placeBall(SortType::Red, {0.37f, 0});
    world.tick();
    odd.GetComponent<CircleCollider2D>()->setOffset({0, 3});
    tap({0, 1.5f}, 0.5);
    EXPECT_EQ(gm->RemainingSteps.value(), 20);
    EXPECT_EQ(gm->LevelScore.value(), 0);
    EXPECT_EQ(liveColourBalls(), 3);
}

TEST_F(TapTest, NoTapIsTakenWithoutStepsOrWhileTheLevelIsOver) {
    auto row = placeRow(SortType::Green, {0, 0}, 3);
    auto& bubble = placeBall(SortType::Red, {0, -2}).gameObject().AddComponent<MoneyBall>();
    bubble.can = true;
    world.tick();
    struct Case {
        int steps;
        bool over;
    };
    // Zero and negative steps are tried with the level running, then 5 steps with the level over,
    // so each condition is shown to block by itself. Both the group and the bubble are tapped in
    // each case.
    for (Case c : {Case{0, false}, Case{-1, false}, Case{5, true}}) {
        gm->RemainingSteps.set(c.steps);
        gm->OverGame = c.over;
        tap(at(*row[0]), 0.1);
        tap({0, -2}, 0.5);
        EXPECT_FALSE(row[0]->isEliminat) << c.steps << " " << c.over;
        EXPECT_TRUE(bubble.can) << "the cash bubble took a tap";
        EXPECT_EQ(gm->RemainingSteps.value(), c.steps);
    }
}

TEST_F(TapTest, TheCashBubbleTakesATapWithoutAStep) {
    GameObject* go = world.createObject("Bubble", &gm->allBallParent->gameObject());
    go->setLayer(kBallLayer);
    go->transform().setLocalScale(0.5f);
    // With the scale of 0.5 the circle is 0.37 in world units. The bubble is never moved from its
    // starting position, which is why the tap goes to the origin.
    go->AddComponent<CircleCollider2D>().setRadius(0.74f);
    auto& bubble = go->AddComponent<MoneyBall>();
    bubble.can = true;
    int opened = 0;
    BoardLinks::Get().openLargeCashReward = [&] { ++opened; };
    world.tick();
    tap({0, 0});
    // The bubble is used up and the win is held at once, while the pop-up opens only after the
    // reward delay.
    EXPECT_FALSE(bubble.can);
    EXPECT_FALSE(gm->CanReward);
    world.runFor(MoneyBall::kRewardDelay + 0.05);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(gm->RemainingSteps.value(), 20);
}

TEST_F(TapTest, ACashBubbleWithoutItsPopUpsGivesTheWinBackWhenItWouldHaveOpenedThem) {
    GameObject* go = world.createObject("Bubble", &gm->allBallParent->gameObject());
    go->setLayer(kBallLayer);
    go->transform().setLocalScale(0.5f);
    go->AddComponent<CircleCollider2D>().setRadius(0.74f);
    go->AddComponent<MoneyBall>().can = true;
    // With no callback set nothing can open the reward, so CanReward must return to true after the
    // delay, or it would stay held.
    BoardLinks::Get().openLargeCashReward = nullptr;
    world.tick();
    tap({0, 0});
    EXPECT_FALSE(gm->CanReward);
    world.runFor(MoneyBall::kRewardDelay + 0.05);
    EXPECT_TRUE(gm->CanReward) << "nothing is left holding the win";
}

TEST_F(TapTest, ChargedEnergyGrowsByTheClearFromLevelSixOn) {
    // The switch is the unlocked level in the player data, not the level being played, which stays
    // 1 throughout. Each pass uses its own height for the row, and the 1 s run lets the first five
    // balls leave before the next row is placed. Five cleared balls give 5 energy.
    for (int unlock : {5, 6}) {
        DataManager::Instance().data.UnlockLevel = unlock;
        gm->EliminatPower.set(0);
        auto row = placeRow(SortType::Cyan, {-2, static_cast<float>(unlock)}, 5);
        world.tick();
        tap(at(*row[2]), 1.0);
        EXPECT_EQ(gm->EliminatPower.value(), unlock >= 6 ? 5 : 0) << unlock;
    }
}

TEST_F(TapTest, ThePointerTapReachesTheBoardThroughTheMainCamera) {
    GameObject* camObj = world.createObject("Main Camera");
    camObj->setTag(std::string(Camera::kMainTag));
    camObj->transform().setPosition(Vec3{0, 0, -10});
    camObj->AddComponent<Camera>();
    auto row = placeRow(SortType::Pink, {1, 1}, 3);
    world.tick();
    // The world position is turned into screen coordinates so that the board has to convert it
    // back through the camera, which covers the part that tap() leaves out.
    const Vec3 screen = Camera::main()->worldToScreenPoint(Vec3{at(*row[1]), 0});
    world.service<Input>().injectPointerDown(screen.xy());
    // Press and release are injected in separate ticks so that each is seen in a frame of its own.
    // The pair must count as one tap, hence 19 steps.
    world.tick();
    world.service<Input>().injectPointerUp();
    world.tick();
    EXPECT_TRUE(row[0]->isEliminat && row[1]->isEliminat && row[2]->isEliminat);
    EXPECT_EQ(gm->RemainingSteps.value(), 19);
}

// The groups have 3, 4 and 4 balls. Blue beats red by size, and green only equals blue, so it does
// not replace it.
TEST_F(TapTest, TheIdleHintMarksTheFirstLargestGroupAndNothingOnceTheLevelIsOver) {
    auto a = placeRow(SortType::Red, {-3, 2}, 3);
    auto b = placeRow(SortType::Blue, {-3, 0}, 4);
    auto c = placeRow(SortType::Green, {-3, -2}, 4);
    world.tick();
    gm->RunIdleHint();
    ASSERT_EQ(gm->tempMaxNumberBall.size(), 4u);
    for (const Ref<Ball>& r : gm->tempMaxNumberBall) EXPECT_EQ(r->sort, SortType::Blue) << "ties go to the first group";
    EXPECT_TRUE(gm->CanClickSameBall.empty());

    gm->OverGame = true;
    // The earlier hint is still marked at this point, so the empty list shows that the second run
    // drops the old group as well as finding no new one.
    gm->RunIdleHint();
    EXPECT_TRUE(gm->tempMaxNumberBall.empty());
}

TEST_F(TapTest, TheIdleHintRunsAfterAPauseAndATapOnABallPutsItOff) {
    auto row = placeRow(SortType::Red, {-3, 2}, 2);
    placeBall(SortType::Blue, {2, 2});
    world.tick();
    // The hint has to come between 0.5 s and 1.5 s after willClickTimes. An idle clock restarted
    // at that moment has run for less than 1 s at the end, which the last check relies on.
    world.runFor(gm->willClickTimes + 0.5);
    EXPECT_TRUE(gm->tempMaxNumberBall.empty()) << "the hint came early";
    world.runFor(1.0);
    EXPECT_EQ(gm->tempMaxNumberBall.size(), 2u);
    EXPECT_LT(gm->noClickTime, 1.0f);
}

}  // namespace
