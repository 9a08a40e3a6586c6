// The pink prop on the real physics: its trails plant countdown bombs by band, the bombs count down
// with every change of the step counter and blast their circle, and nothing of a firing outlives
// its level or a bomb's spawn.
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/props/delayed_bomb.h"
#include "gameplay/props/delayed_prop.h"
#include "gameplay/props/spot_prop_fixture.h"
#include "platform/scene/game_object.h"

using namespace wex;
using namespace wex::testing;

namespace {

// Follows the pink prop from the tap, through its trails, to the bombs they plant, and then the
// bombs on their own. Prop tests spawn the prop off screen, tap it and sample just before and just
// after the trails land. Bomb tests skip the prop: plantBomb takes a bomb from the pool, and the
// test changes the step counter by hand to make it count. Pooled instances are reused, so a
// reference to the spawn, not to the object, tells whether a bomb or prop has left the board.
class DelayedPropTest : public SpotPropTest {
protected:
    std::vector<DelayedBomb*> bombs() const {
        std::vector<DelayedBomb*> out;
        for (DelayedBomb* b : world.findObjectsOfType<DelayedBomb>()) out.push_back(b);
        return out;
    }
    // A bomb planted by hand, still, counting from `count`.
    DelayedBomb& plantBomb(Vec2 at, int count, float radius) {
        Transform& t = Pool::Instance().Spawn(Pool::Prop_PoolName, Pool::DelayedBomb);
        t.setParent(gm->allBallParent.get());
        t.setPosition(at);
        auto& b = *t.GetComponent<DelayedBomb>();
        // Kinematic keeps gravity from moving the bomb, so distances to the balls stay as the test
        // placed them.
        b.GetComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
        // Count and radius must be set before StartCountdown, which takes the first drop at once:
        // a count of 3 reads 2 when this method returns.
        b.DelayeNum = count;
        b.Radius = radius;
        b.StartCountdown();
        return b;
    }
};

// `p` is the bomb's place in the firing, from 0, and `k` the prop's size; the other two are the
// band expected for them.
struct BandCase {
    int p;
    Porp_Size k;
    int count;
    float radius;
};

class DelayedBandTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(DelayedBandTest, BombsCountAndReachByTheirPlaceInTheFiring) {
    const BandCase c = GetParam();
    const DelayedBand band = DelayedBand::of(c.p, c.k);
    EXPECT_EQ(band.count, c.count);
    EXPECT_FLOAT_EQ(band.radius, c.radius);
}

// Places go in pairs: 0 and 1 count from 1, 2 and 3 from 2, 4 and 5 from 3. The radius grows with
// both place and size, so the middle pair reaches 3 when small and 3.5 when medium.
INSTANTIATE_TEST_SUITE_P(Bands, DelayedBandTest,
                         ::testing::Values(BandCase{0, Porp_Size::小, 1, 2}, BandCase{1, Porp_Size::小, 1, 2},
                                           BandCase{2, Porp_Size::小, 2, 3}, BandCase{3, Porp_Size::中, 2, 3.5f},
                                           BandCase{4, Porp_Size::大, 3, 5}, BandCase{5, Porp_Size::大, 3, 5}));

TEST_F(DelayedPropTest, AGearThreePropPlantsSixBombsOneSecondLaterAndLeavesAsTheyLand) {
    placeBall(SortType::Blue, {0, -4.5f});  // the only on-screen spot
    auto& prop = spawnProp<DelayedProp>(Pool::DelayedProp, {0, kOffScreenY}, 3, Porp_Size::大);
    const Ref<Prop> spawn = prop.thisSpawn();
    world.tick();
    tapProp(prop);
    // Six entries although only one spot is on screen: trails may share a spot, and the number of
    // bombs follows the gear.
    EXPECT_EQ(prop.balls.size(), 6u);
    world.runFor(DelayedProp::kTrailSeconds - 0.05);
    EXPECT_TRUE(bombs().empty()) << "no bomb before the trails land";
    EXPECT_TRUE(spawn);
    // This ends 0.02 s after landing. The sample has to fall within the 0.1 s fuse, since the two
    // bombs that start at 1 are already at 0 and would soon be gone.
    world.runFor(0.07);
    EXPECT_FALSE(spawn) << "the prop leaves as its last trail lands";

    std::vector<std::pair<int, float>> planted;
    for (DelayedBomb* b : bombs()) {
        planted.emplace_back(b->DelayeNum, b->Radius);
        EXPECT_FLOAT_EQ(b->transform().localScale().x, 1.5f) << "drawn at the large size";
        EXPECT_EQ(b->Gear, 3);
        EXPECT_TRUE(b->counting());
    }
    // The search promises no order, so the pairs are sorted before they are compared.
    std::sort(planted.begin(), planted.end());
    // The first drop comes as a bomb starts counting: counts of 1, 2, 3 show 0, 1, 2.
    const std::vector<std::pair<int, float>> expected{{0, 3}, {0, 3}, {1, 4}, {1, 4}, {2, 5}, {2, 5}};
    EXPECT_EQ(planted, expected);
}

TEST_F(DelayedPropTest, AGearOnePropPlantsTwoBombsThatGoOffRightAfterLanding) {
    const Ref<Ball> target = placeBall(SortType::Blue, {0, -4.5f}).thisSpawn();
    auto& prop = spawnProp<DelayedProp>(Pool::DelayedProp, {0, kOffScreenY}, 1);
    world.tick();
    tapProp(prop);
    // Both bombs start at 1 and drop to 0 on landing, so their fuses are already burning here;
    // 0.02 s is too early for the blast.
    world.runFor(DelayedProp::kTrailSeconds + 0.02);
    EXPECT_EQ(bombs().size(), 2u);
    EXPECT_FALSE(cleared(target));
    world.runFor(DelayedBomb::kFuseSeconds + 0.1);
    EXPECT_TRUE(cleared(target)) << "both bombs blast 0.1 s after landing";
    EXPECT_TRUE(bombs().empty()) << "and leave the board";
}

TEST_F(DelayedPropTest, TheTapStepsMaskGoesDownWhenTheBombsArePlanted) {
    placeBall(SortType::Blue, {0, -4.5f});
    auto& prop = spawnProp<DelayedProp>(Pool::DelayedProp, {0, kOffScreenY}, 1);
    world.tick();
    tapProp(prop);
    EXPECT_TRUE(maskShown());
    world.runFor(DelayedProp::kTrailSeconds - 0.05);
    EXPECT_TRUE(maskShown());
    // Now 0.05 s past landing and still inside the fuse, so it is the planting and not the blast
    // that took the mask down.
    world.runFor(0.1);
    EXPECT_FALSE(maskShown()) << "no soft lock";
}

TEST_F(DelayedPropTest, TappingOrReadyingItAgainBeforeTheTrailsLandPlantsNothingMore) {
    placeBall(SortType::Blue, {0, -4.5f});
    auto& prop = spawnProp<DelayedProp>(Pool::DelayedProp, {0, kOffScreenY}, 1);
    world.tick();
    tapProp(prop);
    world.runFor(0.3);
    tapProp(prop);
    // Readying is also tried directly, past the tap: a prop that has fired must refuse it and
    // leave isReady false.
    prop.SetReady(prop);
    EXPECT_FALSE(prop.isReady);
    // Less the 0.3 s already run, this stops 0.02 s after the first trails land, while their two
    // bombs are still on the board.
    world.runFor(DelayedProp::kTrailSeconds - 0.3 + 0.02);
    EXPECT_EQ(bombs().size(), 2u);
}

TEST_F(DelayedPropTest, TrailsOfAnEndedLevelPlantNothingInTheNext) {
    placeBall(SortType::Blue, {0, -4.5f});
    auto& prop = spawnProp<DelayedProp>(Pool::DelayedProp, {0, kOffScreenY}, 2);
    world.tick();
    tapProp(prop);
    // The level ends with the trails still in flight; the later 1.5 s carry the new level past the
    // moment they would have landed.
    world.runFor(0.5);
    gm->DestoryLevel();
    loadLevel(1);
    world.runFor(1.5);
    EXPECT_TRUE(bombs().empty());
    EXPECT_FALSE(maskShown());
}

// ---------------------------------------------------------------- the bombs

TEST_F(DelayedPropTest, EveryChangeOfTheStepCounterIsOneTickAddingStepsToo) {
    // The bomb stands at x = 0.5, so this ball is 1 unit away, inside the radius of 2, and the
    // other is 3 units away; even its edge, 0.37 nearer, stays out of reach.
    const Ref<Ball> inside = placeBall(SortType::Blue, {1.5f, -4.5f}).thisSpawn();
    const Ref<Ball> outside = placeBall(SortType::Blue, {-2.5f, -4.5f}).thisSpawn();
    DelayedBomb& bomb = plantBomb({0.5f, -4.5f}, 3, 2);
    const Ref<Prop> spawn = bomb.thisSpawn();
    EXPECT_EQ(bomb.DelayeNum, 2) << "the first drop as it starts counting";
    EXPECT_EQ(bomb.textMesh->text(), "2");
    // The count goes 3 to 2 on starting, to 1 on this rise, stays at 1 when the same value is set,
    // and reaches 0 on the last drop. The direction and size of the change do not matter.
    gm->RemainingSteps.set(gm->RemainingSteps.value() + 10);  // steps bought
    EXPECT_EQ(bomb.DelayeNum, 1);
    gm->RemainingSteps.set(gm->RemainingSteps.value());  // no change: no tick
    EXPECT_EQ(bomb.DelayeNum, 1);
    // Time alone must not set the bomb off while its count is above 0.
    world.runFor(0.5);
    EXPECT_FALSE(cleared(inside));
    gm->RemainingSteps.set(gm->RemainingSteps.value() - 1);
    EXPECT_EQ(bomb.textMesh->text(), "0");
    world.runFor(DelayedBomb::kFuseSeconds - 0.04);
    EXPECT_FALSE(cleared(inside)) << "0.1 s of fuse";
    world.runFor(0.3);
    EXPECT_TRUE(cleared(inside));
    EXPECT_FALSE(cleared(outside)) << "3 units off, beyond its radius of 2";
    EXPECT_FALSE(spawn) << "the bomb leaves after its blast";
}

TEST_F(DelayedPropTest, ABombTakenFromThePoolAgainCountsOnlyFromItsNewNumber) {
    DelayedBomb& bomb = plantBomb({0, -4.5f}, 3, 1);
    // Returning to the pool must end the counting; a leftover listener would make the next change
    // count twice, taking 3 to 1 instead of 2.
    Pool::Instance().Despawn(Pool::Prop_PoolName, &bomb.transform());
    EXPECT_FALSE(bomb.counting());
    DelayedBomb& again = plantBomb({0, -4.5f}, 4, 1);
    ASSERT_EQ(&again, &bomb) << "the pool hands out the same instance";
    EXPECT_EQ(again.DelayeNum, 3);
    gm->RemainingSteps.set(gm->RemainingSteps.value() - 1);
    EXPECT_EQ(again.DelayeNum, 2) << "one tick per change, not one per use of the instance";
}

TEST_F(DelayedPropTest, ABombOfAnEndedLevelCountsNoMore) {
    DelayedBomb& bomb = plantBomb({0, -4.5f}, 3, 1);
    const Ref<Prop> spawn = bomb.thisSpawn();
    gm->DestoryLevel();
    world.tick();
    EXPECT_FALSE(spawn) << "gone with its board";
    loadLevel(1);
    // The new level runs for a while, so a bomb carried over from the old one would be found here.
    world.runFor(0.5);
    EXPECT_TRUE(bombs().empty());
}

TEST_F(DelayedPropTest, ATappedBombRunsOnlyTheTapStepAndTakesItsMaskDownAgain) {
    DelayedBomb& bomb = plantBomb({0, -4.5f}, 3, 1);
    const Ref<Prop> spawn = bomb.thisSpawn();
    world.tick();
    gm->TapAt({0, -4.5f});
    EXPECT_TRUE(maskShown());
    // Starting took 3 to 2, and the tap's own step took it to 1. That is still above 0, so no
    // blast follows and the bomb is on the board at the end.
    EXPECT_EQ(bomb.DelayeNum, 1) << "the tap spent a step";
    world.runFor(DelayedBomb::kMaskDelay + 0.05);
    EXPECT_FALSE(maskShown());
    EXPECT_TRUE(spawn);
}

}  // namespace
