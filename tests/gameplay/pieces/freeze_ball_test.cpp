// The ice ball on a real board: layers broken by the clears of groups it belongs to, the colour
// ball it leaves, its place among the special pieces, and a pooled ice ball's next use.
#include "gameplay/pieces/freeze_ball.h"

#include "gameplay/pieces/layered_fixture.h"
#include "platform/render/sprite_renderer.h"

using namespace wex;
using namespace wex::testing;

namespace {

// Checks that an ice ball loses one layer for each clear that reaches it and, with the last one,
// is replaced by a colour ball of its own colour. Gear holds the remaining layers and also picks
// the sprite, so the two are checked together. Some tests tap a group, which needs the placed
// balls to have started, and others call Eliminat directly. Pooled and placed ice balls differ in
// how they start and where they go in the end.
class FreezeBallTest : public LayeredPieceTest {};

std::string spriteOf(const Component& c) { return c.GetComponent<SpriteRenderer>()->sprite(); }

TEST_F(FreezeBallTest, ARedGroupBreaksOneLayerPerClearAndTheLastLeavesARedBall) {
    // At x = 2.22 the ice ball stands at the end of the red row, so a tap on the ball at {0, 0}
    // reaches it through the group.
    FreezeBall& ice = pooled<FreezeBall>(Pool::Ball_FreezeBall, SortType::Red, 2, {0.74f * 3, 0});
    EXPECT_EQ(spriteOf(ice), "BallSprite/Freeze_Red_2");
    placeRow(SortType::Red, {0, 0}, 3);
    world.tick();

    gm->TapAt({0, 0});
    // The whole group breaks a single layer, from 2 to 1, and the tap costs one step.
    EXPECT_EQ(ice.Gear, 1);
    EXPECT_EQ(spriteOf(ice), "BallSprite/Freeze_Red_1");
    EXPECT_FALSE(ice.isEliminat);
    EXPECT_EQ(gm->RemainingSteps.value(), 19);
    world.runFor(0.5);  // the first row has left
    ASSERT_TRUE(ice.gameObject().activeInHierarchy());

    // The first row was used up by the first tap, so a new group has to touch the ice ball for its
    // last layer.
    placeRow(SortType::Red, {0, 0.74f}, 3);  // touches the ice ball from above-left
    placeBall(SortType::Red, {0.74f * 3, 0.74f});
    world.tick();
    gm->TapAt({0, 0.74f});
    EXPECT_FALSE(ice.gameObject().activeInHierarchy());
    ColorBall* freed = colourBallAt({0.74f * 3, 0});
    ASSERT_NE(freed, nullptr) << "no red ball in the ice ball's place";
    EXPECT_EQ(freed->sort, SortType::Red);
    EXPECT_EQ(freed->typeKey, "ColorBall_Red");
    EXPECT_FALSE(freed->isFix);
    // The new ball has to be in the board's own list as well as in the scene.
    EXPECT_NE(std::find(gm->colorBalls.begin(), gm->colorBalls.end(), Ref<ColorBall>::pinned(freed)),
              gm->colorBalls.end());
}

TEST_F(FreezeBallTest, AnIceBallOfAnotherColourIsNotPartOfTheGroup) {
    // The blue ice touches the red pair, so only its colour keeps it out of the group.
    FreezeBall& ice = pooled<FreezeBall>(Pool::Ball_FreezeBall, SortType::Blue, 1, {0.74f * 2, 0});
    placeRow(SortType::Red, {0, 0}, 2);
    world.tick();
    gm->TapAt({0, 0});
    EXPECT_EQ(ice.Gear, 1);
    EXPECT_TRUE(ice.gameObject().activeInHierarchy());
}

TEST_F(FreezeBallTest, TheLastLayerGivesItsSpecialPlaceBackAndFurtherHitsDoNothing) {
    gm->SpecailBallNum.add("FreezeBall_Green", 2);
    FreezeBall& ice = pooled<FreezeBall>(Pool::Ball_FreezeBall, SortType::Green, 1, {0, 0});
    const int balls = static_cast<int>(onBoard<ColorBall>().size());

    // Breaking ice clears no ball, hence 0. The special count goes from 2 to 1 on this hit and
    // must stay there on the next, or a place would be given back twice.
    EXPECT_EQ(ice.Eliminat(1, false), 0);
    EXPECT_EQ(*gm->SpecailBallNum.find("FreezeBall_Green"), 1);
    EXPECT_FALSE(isSpawned(ice)) << "the ice ball went back to its pool";
    EXPECT_EQ(ice.Eliminat(1, false), 0);
    EXPECT_EQ(*gm->SpecailBallNum.find("FreezeBall_Green"), 1);
    EXPECT_EQ(static_cast<int>(onBoard<ColorBall>().size()), balls + 1) << "one ice ball, one colour ball";
}

TEST_F(FreezeBallTest, APooledIceBallComesBackWithTheLayersOfItsNewUse) {
    FreezeBall& ice = pooled<FreezeBall>(Pool::Ball_FreezeBall, SortType::Blue, 3, {0, 0});
    // Three hits use up all three layers and send the piece back to the pool with its leaving
    // state set.
    for (int hit = 0; hit < 3; ++hit) ice.Eliminat(1, false);
    ASSERT_FALSE(isSpawned(ice));

    FreezeBall& again = pooled<FreezeBall>(Pool::Ball_FreezeBall, SortType::Yellow, 2, {2, 0});
    // Reuse of the same object is required here, otherwise the checks below would pass on a fresh
    // one.
    ASSERT_EQ(&again, &ice);
    EXPECT_FALSE(again.isEliminat);
    EXPECT_EQ(again.Gear, 2);
    EXPECT_EQ(again.typeKey, "FreezeBall_Yellow");
    EXPECT_EQ(spriteOf(again), "BallSprite/Freeze_Yellow_2");
    again.Eliminat(1, false);
    EXPECT_TRUE(isSpawned(again)) << "a layer was left";

    // A drop record carries no layer count for an ice ball: it still has its one layer of ice.
    FreezeBall& bare = pooled<FreezeBall>(Pool::Ball_FreezeBall, SortType::Pink, 0, {-2, 0});
    // A count of 0 is raised to 1, so the sprite name ends in _1.
    EXPECT_EQ(bare.Gear, 1);
    EXPECT_EQ(spriteOf(bare), "BallSprite/Freeze_Pink_1");
}

TEST_F(FreezeBallTest, APlacedIceBallStartsWithOneLayerAndIsDestroyedWhenFreed) {
    FreezeBall& ice = placed<FreezeBall>(Pool::Ball_FreezeBall, {0, 0});
    ice.Gear = 2;  // a template's value: the start initialises the piece with no layer count
    world.tick();
    EXPECT_TRUE(ice.isPut);
    EXPECT_EQ(ice.Gear, 1) << "no layer count gives the single layer of ice";
    EXPECT_EQ(spriteOf(ice), "BallSprite/Freeze_Blue_1") << "a sprite that exists";

    const Ref<GameObject> obj(&ice.gameObject());
    const int waiting = waitingInBallPool();
    ice.Eliminat(1, false);
    world.tick();
    EXPECT_FALSE(obj);
    // An unchanged count shows that the placed ice ball was destroyed and not handed to the pool.
    EXPECT_EQ(waitingInBallPool(), waiting);
    EXPECT_NE(colourBallAt({0, 0}), nullptr);
}

}  // namespace
