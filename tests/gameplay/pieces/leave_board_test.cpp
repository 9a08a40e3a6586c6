// The one rule for a special piece leaving the board: back to "BallPool" when that pool handed it
// out, destroyed otherwise, whether or not the piece has started (and so marked itself placed).
#include "gameplay/pieces/candy_coat.h"
#include "gameplay/pieces/corn.h"
#include "gameplay/pieces/layered_fixture.h"
#include "gameplay/pieces/soda_ball.h"
#include "gameplay/pieces/special_steps.h"

using namespace wex;
using namespace wex::testing;

namespace {

class LeaveBoardTest : public LayeredPieceTest {
protected:
    Ball& placeNamed(std::string_view name) {
        if (name == Pool::Ball_Soda) return placed<SodaBall>(name, {0, 0});
        if (name == Pool::Ball_CandyCoat) return placed<CandyCoat>(name, {0, 0});
        return placed<Corn>(name, {0, 0});
    }
};

TEST_F(LeaveBoardTest, APiecePlacedAndHitBeforeItsStartStillLeaves) {
    for (std::string_view name : {Pool::Ball_Soda, Pool::Ball_CandyCoat, Pool::Ball_CornKernel}) {
        SCOPED_TRACE(std::string(name));
        Ball& piece = placeNamed(name);
        ASSERT_FALSE(piece.isPut) << "not started yet";
        const Ref<GameObject> obj(&piece.gameObject());
        piece.Eliminat(1, false);
        EXPECT_FALSE(piece.gameObject().activeInHierarchy()) << "off the board at once";
        world.tick();
        EXPECT_FALSE(obj) << "no pool had it: destroyed, not refused by a pool and left on the board";
        for (Ball* b : onBoard<Ball>()) b->gameObject().SetActive(false), destroy(&b->gameObject());
        world.tick();
    }
}

TEST_F(LeaveBoardTest, APooledPieceGoesBackToItsPoolEvenWhenItMarkedItselfPlaced) {
    SodaBall& can = pooled<SodaBall>(Pool::Ball_Soda, SortType::Default, 0, {0, 0});
    can.isPut = true;  // as a pooled piece no spawner initialised marks itself when it starts
    ASSERT_TRUE(special::fromPool(can));
    const int waiting = waitingInBallPool();
    can.Eliminat(1, false);
    world.tick();
    EXPECT_FALSE(isSpawned(can));
    EXPECT_EQ(waitingInBallPool(), waiting + 1) << "kept by the pool, not destroyed";
}

}  // namespace
