// The black cloud on a real board: a cleared ball beneath it takes it away (also a placed ball,
// which is destroyed rather than pooled), its target counts when the cloud's flight lands, a
// ball that merely moves out leaves it, and a blast clears it like any piece.
#include <gtest/gtest.h>

#include "gameplay/pieces/acting_fixture.h"
#include "gameplay/pieces/black_cloud.h"

using namespace wex;
using namespace wex::testing;

namespace {

class BlackCloudTest : public ActingBoardTest {
protected:
    // A cloud placed in the level over a 2 x 2 area at `at`: a kinematic trigger.
    BlackCloud& placeCloud(Vec2 at) {
        // The cloud is built by hand instead of being spawned, so its tag, trigger, body and kind
        // are all set here, before the first tick runs.
        GameObject* go = world.createObject("BlackCloud", &gm->allBallParent->gameObject(), true);
        go->setTag("Ball");
        go->transform().setPosition(at);
        go->AddComponent<Rigidbody2D>().setBodyType(RigidbodyType2D::Kinematic);
        auto& box = go->AddComponent<BoxCollider2D>();
        // Centred on the object, the box reaches one unit each way: a cloud at {0, 0} covers -1 to
        // 1 on both axes.
        box.setSize({2, 2});
        box.setIsTrigger(true);
        go->AddComponent<SpriteRenderer>().setSprite("BallSprite/BlackCloud_Default");
        auto& cloud = go->AddComponent<BlackCloud>();
        cloud.ballType = BallType::BlackCloud;
        return cloud;
    }
    // Gives physics time to report the overlap. A ball cleared before that would not yet be known
    // to the cloud as lying beneath it.
    void settle() { world.runFor(0.1); }
    // Seconds allowed for the flight to land, added to the 0.2 the tests give the cloud to notice
    // the clear.
    static constexpr double kFlight = 1.05;
};

TEST_F(BlackCloudTest, AClearedPooledBallBeneathTakesTheCloudAndItsTargetCountsWhenTheFlightLands) {
    addTarget("BlackCloud_Default", 1);
    auto& pass = listen(MEventType::PassConditon);
    BlackCloud& cloud = placeCloud({0, 0});
    ColorBall& ball = pooledBall(SortType::Red, {0, 0});
    settle();
    EXPECT_EQ(cloud.GetComponent<SpriteRenderer>()->sprite(), "") << "the cloud shows only its other parts";
    // The Ref turns false once the object is destroyed, so it can be tested after the cloud has
    // gone, when the plain reference can't be used.
    const Ref<GameObject> obj(&cloud.gameObject());

    ball.Eliminat(1, false);
    world.runFor(0.2);
    EXPECT_FALSE(obj) << "the cloud goes when the cleared ball leaves";
    EXPECT_EQ(gm->remainingOf("BlackCloud_Default"), 1) << "counted when the flight lands";
    world.runFor(kFlight);
    EXPECT_EQ(gm->remainingOf("BlackCloud_Default"), 0);
    EXPECT_EQ(pass.got.size(), 1u);
}

TEST_F(BlackCloudTest, APlacedBallDestroyedBeneathTakesTheCloudToo) {
    BlackCloud& cloud = placeCloud({0, 0});
    ColorBall& ball = placeBall(SortType::Blue, {0.3f, 0});
    // This ball gets its body here, kinematic so that it stays under the cloud instead of falling
    // out before the clear.
    ball.gameObject().AddComponent<Rigidbody2D>().setBodyType(RigidbodyType2D::Kinematic);
    settle();
    ASSERT_TRUE(ball.isPut);
    const Ref<GameObject> obj(&cloud.gameObject());
    ball.Eliminat(1, false);
    world.runFor(0.3);
    EXPECT_FALSE(obj);
}

TEST_F(BlackCloudTest, ACloudWhoseTargetIsDoneStillFliesAndTheCountStaysZero) {
    // A target that starts at 0 shows that the landing neither takes the count below zero nor
    // skips the event.
    addTarget("BlackCloud_Default", 0);
    auto& pass = listen(MEventType::PassConditon);
    placeCloud({0, 0});
    ColorBall& ball = pooledBall(SortType::Red, {0, 0});
    settle();
    ball.Eliminat(1, false);
    world.runFor(0.2 + kFlight);
    EXPECT_EQ(gm->remainingOf("BlackCloud_Default"), 0);
    EXPECT_EQ(pass.got.size(), 1u) << "the flight landed";
}

TEST_F(BlackCloudTest, ABallThatMovesOutWithoutBeingClearedLeavesTheCloudAlone) {
    BlackCloud& cloud = placeCloud({0, 0});
    ColorBall& ball = pooledBall(SortType::Red, {0, 0});
    settle();
    // At x = 3 the ball is well outside the cloud's -1 to 1, so it leaves the trigger while still
    // uncleared.
    ball.transform().setPosition(Vec2{3, 0});
    world.runFor(0.2);
    Pool::Instance().Despawn(Pool::Ball_PoolName, &ball.transform());  // gone, but not cleared
    world.runFor(0.2);
    EXPECT_TRUE(onBoard(cloud));
    EXPECT_FALSE(cloud.isEliminat);
}

TEST_F(BlackCloudTest, ABlastClearsTheCloudLikeAnyPieceAndALaterClearBeneathDoesNothingMore) {
    // Starting from 2 makes a double count visible: the blast leaves 1, and a second count from
    // the ball below would leave 0.
    addTarget("BlackCloud_Default", 2);
    BlackCloud& cloud = placeCloud({0, 0});
    ColorBall& ball = pooledBall(SortType::Red, {0, 0});
    settle();
    const Ref<GameObject> obj(&cloud.gameObject());
    EXPECT_EQ(cloud.Eliminat(1, false), 1);
    EXPECT_EQ(gm->remainingOf("BlackCloud_Default"), 1) << "the base clear counts at once";
    ball.Eliminat(1, false);
    // Long enough for a second flight to have landed, had the later clear started one.
    world.runFor(0.2 + kFlight);
    EXPECT_FALSE(obj);
    EXPECT_EQ(gm->remainingOf("BlackCloud_Default"), 1);
}

}  // namespace
