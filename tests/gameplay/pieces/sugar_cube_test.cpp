// The sugar cube on a real board: layers, the flakes that ice colour balls, ice owed when none is
// left, and a placed cube's own layers.
#include <gtest/gtest.h>

#include "gameplay/pieces/acting_fixture.h"
#include "gameplay/pieces/sugar_cube.h"

using namespace wex;
using namespace wex::testing;

namespace {

class SugarCubeTest : public ActingBoardTest {
protected:
    // Colour balls in a row, held still, far from the cube.
    std::vector<ColorBall*> board(int count) {
        // Balls stand 0.8 apart from x = -2.5, so eight of them reach x = 3.1. They lie at y = -3,
        // while the tests put the cube at y = 2.
        std::vector<ColorBall*> out;
        for (int i = 0; i < count; ++i) out.push_back(&pooledBall(SortType::Red, {-2.5f + 0.8f * i, -3}));
        return out;
    }
    int iced() const {
        int n = 0;
        // Entries may be empty references, so each is checked before its ice is read.
        for (const Ref<ColorBall>& r : gm->colorBalls)
            if (r && r->IsIce) ++n;
        return n;
    }
    // Time after a hit by which its flakes have landed, with 0.05 s to spare.
    static constexpr double kLand = SugarCube::kFlakeSeconds + 0.05;
};

TEST_F(SugarCubeTest, EachHitTakesALayerAndItsFlakesIceColourBallsWhenTheyLand) {
    board(8);
    // The last argument is the number of layers. With 2, the first hit leaves the cube standing
    // and the second removes it.
    SugarCube& cube = spawnPiece<SugarCube>(Pool::Ball_SuberCube, {0, 2}, SortType::Default, 2);
    EXPECT_EQ(cube.Gear, 2);
    EXPECT_EQ(cube.GetComponent<SpriteRenderer>()->sprite(), "BallSprite/SugarCube_2");

    EXPECT_EQ(cube.Eliminat(1, false), 0);
    EXPECT_EQ(cube.Gear, 1);
    EXPECT_EQ(cube.GetComponent<SpriteRenderer>()->sprite(), "BallSprite/SugarCube_1");
    EXPECT_EQ(iced(), 0) << "the flakes are still flying";
    world.runFor(kLand);
    // Flakes may pick the same ball, so the number iced is a range: at least one, at most one per
    // flake. IceNum has to match the balls really iced, not the flakes sent.
    const int first = iced();
    EXPECT_GE(first, 1);
    EXPECT_LE(first, SugarCube::kFlakesPerHit);
    EXPECT_EQ(gm->IceNum, first) << "a ball picked twice is iced (and counted) once";
    for (const Ref<ColorBall>& r : gm->colorBalls) {
        if (r->IsIce) {
            EXPECT_EQ(r->typeKey, "SugarCube_Default");
        }
    }

    // This reference belongs to the present use of the cube, not to its object. It empties when
    // the cube leaves the board, while the pooled object stays and can still be asked about below.
    const Ref<Ball> firstUse = cube.thisSpawn();
    EXPECT_EQ(cube.Eliminat(1, false), 0);
    EXPECT_FALSE(firstUse) << "the last layer takes the cube off the board";
    EXPECT_FALSE(onBoard(cube));
    world.runFor(kLand);
    // The first hit iced at most five of the eight balls, so the second still finds some without
    // ice and the number must grow.
    EXPECT_GT(iced(), first);
    EXPECT_EQ(gm->IceNum, iced());
}

TEST_F(SugarCubeTest, AnIcedBallClearedCountsTheSugarTarget) {
    addTarget("SugarCube_Default", 3);
    board(1);
    SugarCube& cube = spawnPiece<SugarCube>(Pool::Ball_SuberCube, {0, 2}, SortType::Default, 1);
    // A single layer is enough here, as the flakes of the last hit fly even though the cube itself
    // has left.
    cube.Eliminat(1, false);
    world.runFor(kLand);
    ColorBall& ball = *gm->colorBalls.front().get();
    ASSERT_TRUE(ball.IsIce);
    EXPECT_EQ(gm->IceNum, 1) << "all five flakes went to the one ball, which is iced once";
    // Flakes that double up on one ball are not owed: ice is owed when no ball without ice is left
    // to pick.
    EXPECT_EQ(gm->NeedSpwanIce, 0);

    ball.Eliminat(1, false);
    // The iced ball carries the sugar key, so clearing it takes the target from 3 to 2 and gives
    // its ice back to the count.
    EXPECT_EQ(gm->remainingOf("SugarCube_Default"), 2);
    EXPECT_EQ(gm->IceNum, 0);
}

TEST_F(SugarCubeTest, WithEveryColourBallIcedNoFlakeLeavesAndTheIceIsOwed) {
    // Icing the balls by hand brings IceNum to 3 and leaves a flake nothing to pick, so all five
    // of the hit become ice owed.
    for (ColorBall* b : board(3)) b->SetSubger();
    // Two layers keep the cube on the board after the hit, so its own return cannot disturb the
    // count of waiting objects.
    SugarCube& cube = spawnPiece<SugarCube>(Pool::Ball_SuberCube, {0, 2}, SortType::Default, 2);
    auto& pool = world.service<PoolService>();
    // The pool may not have been made yet, which counts as nothing waiting.
    const int flakesWaiting = pool.hasPool("BallPool") ? pool.waitingCount("BallPool") : 0;

    cube.Eliminat(1, false);
    EXPECT_EQ(gm->NeedSpwanIce, 5);
    EXPECT_EQ(gm->IceNum, 3);
    EXPECT_EQ(pool.waitingCount("BallPool"), flakesWaiting) << "no flake was taken from the pool";
}

TEST_F(SugarCubeTest, AFlakeWhoseBallLeavesBeforeItLandsIcesNothing) {
    std::vector<ColorBall*> balls = board(1);
    SugarCube& cube = spawnPiece<SugarCube>(Pool::Ball_SuberCube, {0, 2}, SortType::Default, 2);
    cube.Eliminat(1, false);
    // The ball is cleared while the flake is in the air. The flake has already chosen it, so the
    // check has to happen at landing, or a ball off the board would be iced and counted.
    balls[0]->Eliminat(1, false);
    world.runFor(kLand);
    EXPECT_EQ(gm->IceNum, 0);
    EXPECT_FALSE(balls[0]->IsIce);
}

TEST_F(SugarCubeTest, NoFlakeLeavesOnceTheLevelIsOver) {
    board(4);
    SugarCube& cube = spawnPiece<SugarCube>(Pool::Ball_SuberCube, {0, 2}, SortType::Default, 2);
    // With the game over a hit neither sends flakes nor records owed ice, though it still costs a
    // layer.
    gm->OverGame = true;
    cube.Eliminat(1, false);
    world.runFor(kLand);
    EXPECT_EQ(iced(), 0);
    EXPECT_EQ(gm->NeedSpwanIce, 0);
    EXPECT_EQ(cube.Gear, 1) << "the layer still goes";
}

TEST_F(SugarCubeTest, APooledCubeTakesTheLayersOfEachUseAndAPlacedOneThoseOfItsTemplate) {
    SugarCube& cube = spawnPiece<SugarCube>(Pool::Ball_SuberCube, {0, 2}, SortType::Default, 3);
    EXPECT_EQ(cube.GetComponent<SpriteRenderer>()->sprite(), "BallSprite/SugarCube_3");
    cube.Eliminat(1, false);
    cube.Eliminat(1, false);
    cube.Eliminat(1, false);
    EXPECT_FALSE(onBoard(cube));
    // The earlier use ended with no layers left, so a count of 2 shows that spawning sets it anew.
    SugarCube& again = spawnPiece<SugarCube>(Pool::Ball_SuberCube, {0, 2}, SortType::Default, 2);
    EXPECT_EQ(again.Gear, 2);
    EXPECT_FALSE(again.isPut);

    // A cube placed in a level template starts itself with no layer count: its template's own.
    GameObject* go = world.createObject("SugarCube", &gm->allBallParent->gameObject(), true);
    go->AddComponent<CircleCollider2D>().setRadius(0.74f);
    go->AddComponent<SpriteRenderer>().setSize({1.48f, 1.48f});
    auto& placed = go->AddComponent<SugarCube>();
    placed.ballType = BallType::SugarCube;
    // Two pictures but one layer: the layer count is not taken from the length of this list. Layer
    // n shows entry n - 1, so the cube starts with the first picture.
    placed.sugerSprite = {"BallSprite/SugarCube_1", "BallSprite/SugarCube_2"};
    world.tick();
    EXPECT_TRUE(placed.isPut);
    EXPECT_EQ(placed.Gear, 1);
    EXPECT_EQ(placed.typeKey, "SugarCube_Default");
    EXPECT_EQ(go->GetComponent<SpriteRenderer>()->sprite(), "BallSprite/SugarCube_1");
}

}  // namespace
