// The tornado prop and its tornados on the real physics: the release (one grows, the others come
// at full size), the sweep between the terrain walls and "Wall" colliders, the clearing of what
// stays in a tornado, the refill at every wall, and the ties to the chain, the mask and the level.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "gameplay/props/sweep_fixture.h"

using namespace wex;
using namespace wex::testing;

namespace {

// Runs tornado props and single tornados on the walled board and compares when and where they
// turn, clear, refill and leave with times worked out from their speed. Release tests tap a prop
// and wait out the one second of growth; wall tests take a tornado from the pool with spawnTornado
// and must call startSweep before it moves. The `change` flag is the direction, true toward
// negative x, and hitNum starts at gear - 1 and drops by one at each wall that turns the tornado.
// Pieces cleared on the way are tallied in needSpswnNum and temp until a wall uses them up for the
// refill.
class TornadoTest : public SweepBoardTest {
protected:
    // Seconds until a tornado of trigger radius `reach` moving from x reaches the wall at `wall`.
    static double toWall(float x, float wall, float reach) {
        // The trigger's edge touches the wall before its centre does, so the reach is taken off
        // the distance on the side of the wall. From x = 0 to the wall at 3 with reach 0.45 this
        // is 2.55 units, or 1.02 s at 2.5 units per second; to -3 it is the same.
        return std::abs(wall - x - (wall > x ? reach : -reach)) / Tornado::kSpeed;
    }
    static constexpr float kReach = 0.45f;  // the template trigger at scale 1
};

// ---------------------------------------------------------------- the release

TEST_F(TornadoTest, ATappedTornadoPropLeavesAtOnceAndItsFirstTornadoGrowsInPlaceForOneSecond) {
    TornadoProp& prop = spawnProp<TornadoProp>(Pool::TornadoProp, {0.5f, -2}, 1, Porp_Size::中);
    const Ref<Prop> spawn = prop.thisSpawn();
    world.tick();
    gm->TapAt({0.5f, -2});
    EXPECT_FALSE(spawn) << "the prop leaves at once";
    EXPECT_FALSE(maskShown()) << "the tornado prop takes no base tap step";
    // Read right after the tap without a tick: the first tornado already exists then, though it is
    // not yet full size.
    std::vector<Tornado*> tornados = live<Tornado>();
    ASSERT_EQ(tornados.size(), 1u);
    Tornado& t = *tornados[0];
    EXPECT_NEAR(t.transform().position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(t.transform().position().y, -1.5f, 1e-4f) << "half a unit above the prop";
    EXPECT_EQ(t.hitNum, 0);
    world.runFor(0.5);
    const float half = t.transform().localScale().x;
    EXPECT_GT(half, 0.1f);
    EXPECT_LT(half, 1.5f);
    EXPECT_FALSE(t.CanMove);
    EXPECT_NEAR(t.transform().position().x, 0.5f, 1e-4f) << "it grows in place";
    // Together with the 0.5 s above this makes 1.05 s, just past the growth.
    world.runFor(0.55);
    EXPECT_FLOAT_EQ(t.transform().localScale().x, 1.5f) << "size 中: 0.5 x 1 + 1";
    EXPECT_TRUE(t.CanMove);
    EXPECT_EQ(live<Tornado>().size(), 1u) << "gear 1 releases one";
    const float x = t.transform().position().x;
    world.runFor(0.2);
    // The direction is left open, hence the absolute distance. In the 0.25 s since the growth
    // ended the centre has moved about 0.6, so no wall can have turned it yet.
    EXPECT_NEAR(std::abs(t.transform().position().x - x), 0.5f, 0.05f) << "2.5 units per second sideways";
}

TEST_F(TornadoTest, AGearThreePropReleasesFiveThatSweepTogetherAfterTheFirstHasGrown) {
    spawnProp<TornadoProp>(Pool::TornadoProp, {0, -2}, 3);
    world.tick();
    gm->TapAt({0, -2});
    world.runFor(0.5);
    EXPECT_EQ(live<Tornado>().size(), 1u);
    // The other four appear only once the first has grown, at full size and already moving. The
    // scale is 1.0 because size 小 adds nothing to the base of 1, and hitNum is gear - 1 = 2.
    world.runFor(0.55);
    const std::vector<Tornado*> tornados = live<Tornado>();
    ASSERT_EQ(tornados.size(), 5u);
    for (Tornado* t : tornados) {
        EXPECT_TRUE(t->CanMove);
        EXPECT_FLOAT_EQ(t->transform().localScale().x, 1.0f);
        EXPECT_EQ(t->hitNum, 2);
        EXPECT_EQ(t->gameObject().name().rfind("tornado3", 0), 0u);
    }
}

TEST_F(TornadoTest, ATornadoReleaseDueAfterItsLevelEndedReleasesNothingInTheNext) {
    spawnProp<TornadoProp>(Pool::TornadoProp, {0, -2}, 2);
    world.tick();
    gm->TapAt({0, -2});
    // The level ends 0.3 s into the growth, so the release is still pending. The new level then
    // runs 1.0 s, well past the moment it was due.
    world.runFor(0.3);
    gm->DestoryLevel();
    startLevel(1);
    world.runFor(1.0);
    EXPECT_TRUE(live<Tornado>().empty());
    EXPECT_TRUE(liveProps().empty());
}

// ---------------------------------------------------------------- walls

TEST_F(TornadoTest, AGearOneTornadoLeavesOneSecondAfterItsFirstWallMovingThroughIt) {
    Tornado& t = spawnTornado({0, 0}, 1, false);
    const Ref<Prop> spawn = t.thisSpawn();
    t.startSweep();
    // runUntil stops on the first frame at or past the wall, so the time can be a frame late; the
    // 0.03 s margin allows for that.
    const double reached = runUntil([&] { return t.transform().position().x + kReach >= 3; }, 3.0);
    EXPECT_NEAR(reached, toWall(0, 3, kReach), 0.03);
    EXPECT_FALSE(t.change) << "its last wall does not turn it";
    // At 0.9 s after the contact the tornado is still there, its centre near 2.55 + 2.25 = 4.8.
    // The next 0.15 s carries it past the one-second limit.
    world.runFor(Tornado::kLeaveSeconds - 0.1);
    EXPECT_TRUE(spawn);
    EXPECT_GT(t.transform().position().x, 3) << "through the wall";
    world.runFor(0.15);
    EXPECT_FALSE(spawn) << "it leaves 1 s after the wall";
    EXPECT_TRUE(liveProps().empty());
}

TEST_F(TornadoTest, AGearThreeTornadoTurnsBackTwiceFirst) {
    Tornado& t = spawnTornado({0, 0}, 3, false);
    const Ref<Prop> spawn = t.thisSpawn();
    t.startSweep();
    double clock = runUntil([&] { return t.change; }, 3.0);
    EXPECT_NEAR(clock, toWall(0, 3, kReach), 0.03);
    EXPECT_EQ(t.hitNum, 1);
    clock = runUntil([&] { return !t.change; }, 5.0);
    // Between the walls at -3 and 3 the centre covers 6 less twice the reach, 5.1 units, which
    // takes 2.04 s.
    EXPECT_NEAR(clock, 2 * (3 - kReach) / Tornado::kSpeed, 0.03) << "wall to wall";
    EXPECT_EQ(t.hitNum, 0);
    // The third wall finds hitNum at 0, so `change` no longer flips and the position has to be
    // watched instead.
    runUntil([&] { return t.transform().position().x + kReach >= 3; }, 5.0);
    world.runFor(Tornado::kLeaveSeconds + 0.05);
    EXPECT_FALSE(spawn);
}

TEST_F(TornadoTest, AWallColliderAheadTurnsItAndOneBehindDoesNot) {
    auto wall = [&](float x) {
        GameObject* go = world.createObject("Wall", &gm->allBallParent->gameObject());
        go->setTag("Wall");
        go->transform().setPosition(Vec2{x, 0});
        go->AddComponent<BoxCollider2D>().setSize({0.2f, 4});
    };
    wall(1.5f);
    wall(-0.8f);
    Tornado& t = spawnTornado({0, 0}, 2, false);
    t.startSweep();
    const double turned = runUntil([&] { return t.change; }, 3.0);
    // The wall is 0.2 wide, so its near face is at 1.4 and the centre stops short at 0.95, reached
    // after 0.38 s. The terrain wall at 3 would take 1.02 s, so the two cannot be confused.
    EXPECT_NEAR(turned, (1.5 - 0.1 - kReach) / Tornado::kSpeed, 0.03) << "the wall at 1.5 turns it";
    EXPECT_EQ(t.hitNum, 0);
    // In 0.2 s it moves back 0.5, still clear of the wall at -0.8. The wall it has just touched is
    // now behind it and must not turn it again.
    world.runFor(0.2);
    EXPECT_TRUE(t.change);
}

TEST_F(TornadoTest, AtABoardEdgeWithoutTerrainTheDesignBoardsSidesAreTheWalls) {
    Tornado& t = spawnTornado({0, 8}, 1, true);  // above the terrain's walls
    t.startSweep();
    EXPECT_FLOAT_EQ(t.wallAhead(), -Tornado::kBoardHalfWidth);
}

// ---------------------------------------------------------------- clearing and refills

TEST_F(TornadoTest, AColourBallInsideForManyStepsIsClearedAndTalliedOnce) {
    // The sweep is not started, so the ball at 0.2 stays within the reach of 0.45 for many physics
    // steps. Counting per step would push the tally and the score far above one ball's worth.
    Tornado& t = spawnTornado({0, 0}, 1, false);
    placeBall(SortType::Blue, {0.2f, 0});
    world.runFor(0.5);
    EXPECT_EQ(t.needSpswnNum, 1);
    ASSERT_EQ(t.temp.size(), 1u);
    EXPECT_EQ(t.temp[0].num, 1);
    EXPECT_EQ(gm->LevelScore.value(), 10);
}

TEST_F(TornadoTest, ASpecialPieceInsideForManyStepsIsListedOnceAndHitAtTheNextWall) {
    Tornado& t = spawnTornado({2, 0}, 2, false);
    ColorBall& special = placeBall(SortType::Default, {2.2f, 0}, BallType::Chocolate);
    world.runFor(0.3);
    EXPECT_EQ(listedSpecial(special), 1);
    EXPECT_FALSE(special.isEliminat) << "a special piece takes its hit later";
    // From x = 2 the wall is 0.55 units away, about 0.22 s. Gear 2 has one turn left, so the flip
    // of `change` marks the contact at which the list is worked off.
    t.startSweep();
    runUntil([&] { return t.change; }, 2.0);
    EXPECT_EQ(listedSpecial(special), 0) << "the wall contact hits the listed pieces";
}

TEST_F(TornadoTest, EveryWallRefillsWhatWasClearedSinceTheLastOne) {
    nlohmann::json level = stillLevel(20);
    // The setting matches the three balls placed below, so one swept ball leaves room for exactly
    // one new one. Those placed are Blue and the level's colour is Yellow, which makes a refill
    // easy to count.
    settingOfLevel(level)["fallAllBall"] = 3;
    restartWith(level);
    placeBall(SortType::Blue, {1, -2});
    placeBall(SortType::Blue, {-2, -4});
    placeBall(SortType::Blue, {2, -4});
    Tornado& t = spawnTornado({0, -2}, 2, false);
    t.startSweep();
    // In 0.6 s the tornado gets to x = 1.5, past the ball at 1 but not yet at the wall. The other
    // two balls lie 2 units lower, out of its reach.
    world.runFor(0.6);
    EXPECT_EQ(t.needSpswnNum, 1) << "the ball at x = 1 is swept";
    EXPECT_EQ(colourBallsOf(SortType::Yellow), 0) << "nothing is refilled before the wall";
    runUntil([&] { return t.change; }, 2.0);
    EXPECT_EQ(t.needSpswnNum, 0);
    EXPECT_TRUE(t.temp.empty());
    world.runFor(0.5);
    EXPECT_EQ(colourBallsOf(SortType::Yellow), 1);
}

// ---------------------------------------------------------------- the chain and the mask

TEST_F(TornadoTest, ATornadoCaughtInABlastRunsTheBaseTapStepAndTakesTheMaskDown) {
    Tornado& t = spawnTornado({2, 0.2f}, 1, true);
    placeBomb({0, 0}, 1);
    world.tick();
    gm->TapAt({0, 0});
    runUntil([&] { return t.isReady; }, 1.0);
    // runUntil also returns when its limit runs out, so the state it waited for has to be checked
    // before the test builds on it.
    ASSERT_TRUE(t.isReady);
    EXPECT_TRUE(t.readyMarker()->activeSelf());
    // The bomb's mask must be down before the tornado fires; otherwise the mask seen later could
    // still be the bomb's.
    world.runFor(0.3);
    EXPECT_FALSE(maskShown()) << "the bomb's own mask is down";
    runUntil([&] { return !t.isReady; }, 1.0);
    world.tick();
    world.tick();
    world.tick();
    world.tick();
    EXPECT_TRUE(maskShown()) << "the base tap step";
    EXPECT_FALSE(t.CanFusion);
    world.runFor(Tornado::kMaskDelay + 0.05);
    EXPECT_FALSE(maskShown());
    EXPECT_TRUE(t.thisSpawn()) << "firing does not end the tornado";
}

TEST_F(TornadoTest, TheBonusPhaseQueuesTornadosAsLiveProps) {
    Tornado& t = spawnTornado({0, 0}, 1, true);
    // A tornado counts as a live prop itself, not just the prop that releases it, which is why the
    // bonus phase finds it.
    ASSERT_EQ(liveProps().size(), 1u);
    PropManger::Instance().GuideExplosion();
    EXPECT_TRUE(t.isReady);
    EXPECT_FLOAT_EQ(t.waitTimes, 0.8f);
}

// ---------------------------------------------------------------- props of the level template

TEST_F(TornadoTest, ATornadoPropPlacedInTheLevelIsDestroyedWhenItFiresNotLeftToFireAgain) {
    nlohmann::json level = stillLevel(20);
    std::ifstream in(kShippedAssets / "Pools/PropBall/TornadoBtn.json");
    nlohmann::json prop = nlohmann::json::parse(in);
    // The prop comes from the level's own data and not from Pool::Spawn, so there is no pool to
    // return it to. Its whole transform is replaced, which leaves just the position.
    prop["name"] = "Tornado0";
    prop["transform"] = {{"position", {0, -4.6}}};
    for (auto& child : level["children"])
        if (child["name"] == "AllBall") child["children"] = {prop};
    restartWith(level);
    auto props = live<TornadoProp>();
    ASSERT_EQ(props.size(), 1u);
    const Ref<TornadoProp> placed = props[0];
    gm->TapAt({0, -4.6f});
    world.tick();
    EXPECT_FALSE(placed) << "it is no pool's: destroyed";
    EXPECT_EQ(live<Tornado>().size(), 1u);
    // The second tap hits the same place. A prop still there would release another tornado, and
    // the count would rise to two.
    world.tick();
    gm->TapAt({0, -4.6f});
    EXPECT_EQ(live<Tornado>().size(), 1u);
}

TEST_F(TornadoTest, TwoTouchingTornadoPropsDoNotFuseIntoNothing) {
    TornadoProp& a = spawnProp<TornadoProp>(Pool::TornadoProp, {-0.3f, -4.5f}, 1, Porp_Size::小, false);
    TornadoProp& b = spawnProp<TornadoProp>(Pool::TornadoProp, {0.3f, -4.5f}, 1, Porp_Size::小, false);
    const Ref<Prop> aSpawn = a.thisSpawn(), bSpawn = b.thisSpawn();
    // The kinds that do fuse are done within 0.9 s in their own test, so 1.5 s of contact is ample
    // to show that these two stay apart.
    world.runFor(1.5);
    EXPECT_TRUE(aSpawn);
    EXPECT_TRUE(bSpawn);
    EXPECT_EQ(liveProps().size(), 2u);
}

}  // namespace
