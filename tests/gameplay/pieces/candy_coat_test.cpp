// The candy-coated ball on a real board: the colour ball it frees carries the candy's target.
#include "gameplay/pieces/candy_coat.h"

#include "gameplay/pieces/layered_fixture.h"
#include "platform/render/sprite_renderer.h"

using namespace wex;
using namespace wex::testing;

namespace {

class CandyCoatTest : public LayeredPieceTest {};

TEST_F(CandyCoatTest, AHitFreesABallOfItsColourThatCountsTheCandyWhenCleared) {
    auto& pass = listen(MEventType::PassConditon);
    gm->nowConditionR.add("CandyCoat_Green", 1);
    CandyCoat& candy = pooled<CandyCoat>(Pool::Ball_CandyCoat, SortType::Green, 0, {1, 1});
    // Set by hand so that the checks on the freed ball can show the flag passes from the candy to
    // the ball.
    candy.isFix = true;
    EXPECT_TRUE(candy.isSpecail);
    EXPECT_EQ(candy.GetComponent<SpriteRenderer>()->sprite(), "BallSprite/CandyCoat_Green");
    // Taken while the candy is on the board, to show that freeing the ball adds nothing to the
    // list.
    const std::size_t listed = gm->colorBalls.size();

    EXPECT_EQ(candy.Eliminat(1, false), 0);
    EXPECT_FALSE(isSpawned(candy)) << "the candy went back to its pool";
    ColorBall* freed = colourBallAt({1, 1});
    ASSERT_NE(freed, nullptr);
    EXPECT_EQ(freed->sort, SortType::Green);
    EXPECT_TRUE(freed->isFix);
    EXPECT_TRUE(freed->isSpecail);
    EXPECT_EQ(freed->typeKey, "CandyCoat_Green");
    EXPECT_EQ(gm->colorBalls.size(), listed) << "the freed ball is not one of the board's colour balls";
    EXPECT_EQ(gm->remainingOf("CandyCoat_Green"), 1) << "the candy itself counts nothing";

    // The pooled object outlives its return, so the reference still works. A clear list may hold
    // the same piece twice, and the second hit must not free another ball.
    EXPECT_EQ(candy.Eliminat(1, false), 0) << "hit again in the same list";
    EXPECT_EQ(onBoard<ColorBall>().size(), 1u) << "one candy frees one ball";

    // The freed ball counts under its typeKey, which is the candy's key, so this clear takes the
    // target from 1 to 0.
    freed->Eliminat(1, true);
    EXPECT_EQ(gm->remainingOf("CandyCoat_Green"), 0);
    waitForFlights();
    EXPECT_EQ(pass.got.size(), 1u);
}

TEST_F(CandyCoatTest, APlacedCandyLeavesTheBoardWhenItFreesItsBall) {
    CandyCoat& candy = placed<CandyCoat>(Pool::Ball_CandyCoat, {0, 0});
    // The key of a placed candy is checked after a tick, once the piece has had its start.
    world.tick();
    EXPECT_EQ(candy.typeKey, "CandyCoat_Red");
    const Ref<GameObject> obj(&candy.gameObject());
    candy.Eliminat(1, false);
    EXPECT_FALSE(candy.gameObject().activeInHierarchy());
    // The candy is switched off at once but destroyed with the frame, hence the two separate
    // checks.
    world.tick();
    EXPECT_FALSE(obj);
    EXPECT_NE(colourBallAt({0, 0}), nullptr);
}

}  // namespace
