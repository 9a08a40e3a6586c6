// The soda can on a real board: no colour, gone at once with one refill asked, no target.
#include <gtest/gtest.h>

#include "gameplay/pieces/acting_fixture.h"
#include "gameplay/pieces/soda_ball.h"

using namespace wex;
using namespace wex::testing;

namespace {

using SodaBallTest = ActingBoardTest;

TEST_F(SodaBallTest, ACanHasNoColourAndLeavesAtOnceAskingForOneBall) {
    addTarget("Soda_Default", 3);
    // Red is asked for on purpose: the can must drop the colour, and its target key must follow
    // the dropped one.
    SodaBall& can = spawnPiece<SodaBall>(Pool::Ball_Soda, {0, 0}, SortType::Red);
    EXPECT_EQ(can.sort, SortType::Default);
    EXPECT_EQ(can.typeKey, "Soda_Default");
    EXPECT_EQ(can.gameObject().tag(), "Soda");

    // The returned 1 is the number of balls to refill; a second hit below returns 0, so one can is
    // not refilled twice.
    EXPECT_EQ(can.Eliminat(1, false), 1);
    EXPECT_FALSE(onBoard(can)) << "gone at once, not after a stagger";
    EXPECT_EQ(gm->remainingOf("Soda_Default"), 3) << "a can counts no target";
    EXPECT_EQ(gm->LevelScore.value(), 0);
    EXPECT_EQ(can.Eliminat(1, false), 0) << "a can that has left asks for nothing more";
}

TEST_F(SodaBallTest, APlacedCanIsDestroyed) {
    // Built straight from the template instead of through the pool, so the can counts as placed
    // once it starts in the tick.
    GameObject* go = library().instantiate("Pools/BallPool/" + std::string(Pool::Ball_Soda), &gm->allBallParent->gameObject());
    world.tick();
    SodaBall& can = *go->GetComponent<SodaBall>();
    EXPECT_TRUE(can.isPut);
    const Ref<GameObject> obj(&can.gameObject());
    can.Eliminat(1, false);
    // The reference empties when the tick carries out the destruction.
    world.tick();
    EXPECT_FALSE(obj);
}

}  // namespace
