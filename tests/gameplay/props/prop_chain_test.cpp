// The prop base on the real physics: the prop a large group leaves, the chain with its 0.8 s
// spacing, the gravity switch of a firing prop, fusion of equal idle props, the input mask and
// the props' ties to their level.
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/props/prop_test_fixture.h"

using namespace wex;
using namespace wex::testing;

namespace {

// Drives bombs through the shared prop behaviour on the real physics: leaving a group, queueing,
// firing, fusing and ending with their level. Tests either tap the board so that a blast catches
// its neighbours, or call SetReady, Fusion or GuideExplosion directly to reach a state without a
// blast. The state they watch is the prop's canTiggle and isReady flags, the registry with its
// ReadyNum counter, the world's gravity and the input mask. The last three outlive a single prop,
// so several tests end a level midway to see that nothing leaks into the next.
class PropChainTest : public PropBoardTest {
protected:
    // Runs frame by frame until `done` holds or `limit` seconds pass; the seconds it took.
    template <class F>
    double runUntil(F done, double limit) {
        // The condition is tested before each tick, so one that already holds returns 0 with no
        // time run. Reaching the limit gives no error, only a time near the limit, so callers must
        // check the condition themselves.
        const Micros start = world.clock().now();
        while (!done() && (world.clock().now() - start) < static_cast<Micros>(limit * 1e6)) world.tick();
        return static_cast<double>(world.clock().now() - start) / 1e6;
    }
};

// ---------------------------------------------------------------- the prop from a group

struct GroupCase {
    int balls;
    // Seconds from the tap until the prop appears; the larger group waits longer.
    double delay;
};

class GroupPropTest : public PropChainTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupPropTest, AGroupLeavesALargeGearOneHorizontalPropAtTheTappedBallAfterItsDelay) {
    const GroupCase c = GetParam();
    auto row = placeRow(SortType::Green, {-2.4f, -1}, c.balls);
    world.tick();
    // Copied before the tap, because the tapped ball is cleared and the prop must appear where it
    // stood.
    const Vec2 tapped = row[0]->transform().position().xy();
    gm->TapAt(tapped);
    // Together with the 0.06 s below this brackets the delay: for 0.34 s there is no prop at 0.30
    // s and one at 0.36 s.
    world.runFor(c.delay - 0.04);
    EXPECT_TRUE(liveProps().empty()) << "no prop before " << c.delay << " s";
    world.runFor(0.06);
    const std::vector<Prop*> props = liveProps();
    ASSERT_EQ(props.size(), 1u);
    auto* bomb = dynamic_cast<EliminatBomb*>(props[0]);
    ASSERT_NE(bomb, nullptr) << "whatever the group's colour, the prop is the horizontal bomb";
    // rfind with position 0 tests for a prefix, so the name may carry a suffix after
    // HorizontalProp.
    EXPECT_EQ(bomb->gameObject().name().rfind("HorizontalProp", 0), 0u);
    EXPECT_EQ(bomb->Gear, 1);
    EXPECT_EQ(bomb->SizeType, Porp_Size::大);
    EXPECT_FLOAT_EQ(bomb->transform().localScale().x, 1.6f);
    EXPECT_NEAR(bomb->transform().position().x, tapped.x, 0.05f);
    EXPECT_TRUE(bomb->canTiggle);
    EXPECT_FALSE(bomb->isReady);
    EXPECT_FALSE(bomb->readyMarker()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Sizes, GroupPropTest,
                         ::testing::Values(GroupCase{4, 0.34}, GroupCase{6, 0.5}, GroupCase{8, 0.59}),
                         [](const auto& info) { return std::to_string(info.param.balls) + "Balls"; });

// Four balls are the smallest group in the cases above that leaves a prop; three stay just under
// it.
TEST_F(PropChainTest, AGroupOfThreeLeavesNoProp) {
    auto row = placeRow(SortType::Green, {-1, -1}, 3);
    world.tick();
    gm->TapAt(row[0]->transform().position().xy());
    world.runFor(1.0);
    EXPECT_TRUE(liveProps().empty());
}

TEST_F(PropChainTest, APropDueAfterItsLevelEndedIsNotPlacedInTheNext) {
    auto row = placeRow(SortType::Green, {-1, -1}, 4);
    world.tick();
    gm->TapAt(row[0]->transform().position().xy());
    // Stops inside the 0.34 s that a group of four waits, so the prop is still due when the level
    // goes.
    world.runFor(0.1);
    gm->DestoryLevel();
    loadLevel(1);
    world.runFor(1.0);
    EXPECT_TRUE(liveProps().empty());
    // Searches the world as well as the registry, so a bomb that was placed but never listed would
    // be found too.
    EXPECT_TRUE(world.findObjectsOfType<EliminatBomb>().empty());
}

// ---------------------------------------------------------------- the chain

TEST_F(PropChainTest, PropsCaughtInABlastFire08SecondsApartInTheOrderTheyWereCaught) {
    EliminatBomb& a = placeBomb({0, 0}, 1);
    EliminatBomb& b = placeBomb({-2.0f, 0}, 1);
    EliminatBomb& c = placeBomb({2.0f, 0.3f}, 1);  // the same ring as b, queried after it
    world.tick();
    gm->TapAt({0, 0});
    runUntil([&] { return b.isReady && c.isReady; }, 1.0);
    ASSERT_TRUE(b.isReady && c.isReady) << "both lie in the band";
    // Each place in the queue adds 0.8 s, so b waits 0.8 s and c, caught second, waits 1.6 s.
    EXPECT_FLOAT_EQ(b.waitTimes, 0.8f) << "b is nearer: caught first";
    EXPECT_FLOAT_EQ(c.waitTimes, 1.6f);
    EXPECT_TRUE(b.readyMarker()->activeSelf());
    EXPECT_FLOAT_EQ(PropManger::Instance().ReadyNum, 2);
    EXPECT_FALSE(b.CanFusion);

    const Ref<Prop> aSpawn = a.thisSpawn(), bSpawn = b.thisSpawn(), cSpawn = c.thisSpawn();
    // isReady drops back to false when a queued prop fires, so this measures the moment of firing.
    const double bFires = runUntil([&] { return !b.isReady; }, 2.0);
    EXPECT_NEAR(bFires, 0.8, 0.04);
    EXPECT_FALSE(aSpawn) << "a has cleared its band and left";
    EXPECT_TRUE(cSpawn);
    // b's band reaches 4 to each side, from x = -6 to x = 2, and so touches c; a second queueing
    // would push c's shot back.
    EXPECT_TRUE(c.isReady) << "a prop already queued is not queued again by b's blast";
    const double cFires = runUntil([&] { return !c.isReady; }, 2.0);
    // The second wait starts when b fires, so the two times are added to get c's time since the
    // queueing.
    EXPECT_NEAR(bFires + cFires, 1.6, 0.04);
    world.runFor(1.0);
    EXPECT_FALSE(bSpawn);
    EXPECT_FALSE(cSpawn);
    EXPECT_FLOAT_EQ(PropManger::Instance().ReadyNum, 0) << "reset 1 s after the last queueing";
}

TEST_F(PropChainTest, QueueingAQueuedOrFiringPropChangesNothing) {
    EliminatBomb& a = placeBomb({0, 0}, 1);
    EliminatBomb& b = placeBomb({-2, 0}, 1);
    world.tick();
    // The argument is the prop that gets queued, not the object the call is made on.
    a.SetReady(b);
    a.SetReady(b);
    EXPECT_FLOAT_EQ(PropManger::Instance().ReadyNum, 1);
    EXPECT_FLOAT_EQ(b.waitTimes, 0.8f);
    // A prop with canTiggle false is already firing or fusing, so queueing must pass it over
    // without raising the counter.
    a.canTiggle = false;
    b.SetReady(a);
    EXPECT_FALSE(a.isReady);
    EXPECT_FLOAT_EQ(PropManger::Instance().ReadyNum, 1);
}

TEST_F(PropChainTest, TheChainCounterComesBackToZeroASecondAfterTheLastQueueingAlsoWhenTheLevelEnds) {
    // Otherwise the next level's first chain would start counting where this one stopped.
    for (bool reload : {false, true}) {
        SCOPED_TRACE(reload ? "the level reloads meanwhile" : "the level goes on");
        // Both passes start from a freshly loaded level, so the first leaves no bombs behind for
        // the second.
        gm->DestoryLevel();
        startLevel(1);
        // Rows apart, so b's own blast (after 0.8 s) queues nothing more.
        EliminatBomb& a = placeBomb({0, 3}, 1);
        EliminatBomb& b = placeBomb({1, -3}, 1);
        world.tick();
        a.SetReady(b);
        ASSERT_FLOAT_EQ(PropManger::Instance().ReadyNum, 1);
        if (reload) {
            gm->DestoryLevel();
            loadLevel(1);
        }
        // Checked at 0.95 s and 1.05 s, either side of the one second reset. In the reload pass
        // the level that did the queueing is already gone, yet the reset must still come.
        world.runFor(0.95);
        EXPECT_FLOAT_EQ(PropManger::Instance().ReadyNum, 1);
        world.runFor(0.1);
        EXPECT_FLOAT_EQ(PropManger::Instance().ReadyNum, 0);
    }
}

TEST_F(PropChainTest, GuideExplosionQueuesEveryLivePropAndEmptiesTheList) {
    std::vector<EliminatBomb*> bombs;
    for (int i = 0; i < 5; ++i) bombs.push_back(&placeBomb({-2.4f + 1.2f * i, 2.5f}, 1));
    world.tick();
    PropManger::Instance().GuideExplosion();
    EXPECT_TRUE(PropManger::Instance().allProp.empty());
    // The waits follow the order in which the bombs were placed: 0.8, 1.6, 2.4, 3.2 and 4.0 s.
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(bombs[i]->waitTimes, 0.8f * (i + 1)) << i;
}

TEST_F(PropChainTest, AFiringPropTurnsGravityUpwardAndItComesBack) {
    EliminatBomb& a = placeBomb({0, 2}, 1);
    world.tick();
    // Queueing a prop through itself starts a chain without a tap or a blast, and it fires 0.8 s
    // later.
    a.SetReady(a);
    runUntil([&] { return !a.isReady; }, 2.0);
    EXPECT_EQ(gravity(), (Vec2{0, 5})) << "pieces float up as the prop goes off";
    world.runFor(0.1);
    EXPECT_EQ(gravity(), (Vec2{0, 5}));
    world.runFor(1.0);
    EXPECT_EQ(gravity(), PhysicsWorld::kDefaultGravity);
}

TEST_F(PropChainTest, GravityComesBackAlsoWhenTheLevelEndsMeanwhile) {
    EliminatBomb& a = placeBomb({0, 2}, 1);
    world.tick();
    a.SetReady(a);
    runUntil([&] { return !a.isReady; }, 2.0);
    // Ends the level while gravity still points up. Gravity belongs to the world and not to the
    // level, so without a reset the next board would float.
    gm->DestoryLevel();
    world.runFor(0.5);
    EXPECT_EQ(gravity(), PhysicsWorld::kDefaultGravity);
}

TEST_F(PropChainTest, AQueuedPropOfAnEndedLevelNeverFires) {
    EliminatBomb& a = placeBomb({0, 2}, 1);
    world.tick();
    a.SetReady(a);
    gm->DestoryLevel();
    loadLevel(1);
    // Well past the 0.8 s the prop still had to wait, on a board that belongs to another level.
    world.runFor(2.0);
    EXPECT_EQ(gravity(), PhysicsWorld::kDefaultGravity);
    EXPECT_FALSE(maskShown());
}

// ---------------------------------------------------------------- the input mask

TEST_F(PropChainTest, AFiringBombShowsTheMaskAndHidesItAfterItsDelay) {
    placeBomb({0, 0}, 1);
    world.tick();
    gm->TapAt({0, 0});
    EXPECT_TRUE(maskShown());
    // The mask is still up at 0.2 s and gone at 0.3 s, so the bomb's delay lies between the two.
    world.runFor(0.2);
    EXPECT_TRUE(maskShown());
    world.runFor(0.1);
    EXPECT_FALSE(maskShown());
}

TEST_F(PropChainTest, TheMaskIsLeftToTheLevelEndWhenTheLevelIsOverAndNeverLeftUpByAGoneLevel) {
    placeBomb({0, 0}, 1);
    world.tick();
    gm->TapAt({0, 0});
    gm->OverGame = true;  // won meanwhile: the level end shows and hides the mask
    world.runFor(0.5);
    EXPECT_TRUE(maskShown());

    // The first half leaves the mask up on purpose, so it is taken down by hand before the second
    // half raises it anew.
    UIRoot::Instance().HideMask();
    gm->OverGame = false;
    placeBomb({0, 0}, 1);
    world.tick();
    gm->TapAt({0, 0});
    EXPECT_TRUE(maskShown());
    // Here OverGame is false and the level vanishes with the mask up, so taking it down cannot
    // depend on the bomb still being there.
    gm->DestoryLevel();
    world.runFor(0.5);
    EXPECT_FALSE(maskShown()) << "nothing of the gone level would take it down";
}

// ---------------------------------------------------------------- fusion

TEST_F(PropChainTest, TwoTouchingEqualBombsFuseIntoTheNextGearAtTheirMidpoint) {
    EliminatBomb& a = placeBomb({-0.45f, -4.4f}, 1, false);
    EliminatBomb& b = placeBomb({0.45f, -4.4f}, 1, false);
    const Ref<Prop> aSpawn = a.thisSpawn(), bSpawn = b.thisSpawn();
    // canTiggle turning false on both bombs marks the start of a fusion and keeps them out of a
    // second one or a queue.
    runUntil([&] { return !a.canTiggle; }, 0.5);
    ASSERT_FALSE(a.canTiggle) << "the touch starts the fusion";
    EXPECT_FALSE(b.canTiggle);
    // Measured when the fusion starts, since free bodies may have shifted from where they were
    // placed.
    const float midX = (a.transform().position().x + b.transform().position().x) * 0.5f;
    world.runFor(0.6);
    EXPECT_FALSE(aSpawn);
    EXPECT_FALSE(bSpawn);
    const std::vector<Prop*> props = liveProps();
    ASSERT_EQ(props.size(), 1u);
    auto* fused = dynamic_cast<EliminatBomb*>(props[0]);
    ASSERT_NE(fused, nullptr);
    EXPECT_EQ(fused->Gear, 2);
    EXPECT_EQ(fused->SizeType, Porp_Size::大);
    // Scale depends on gear as well as size: a large bomb is 1.6 at gear 1 and 1.5 at gear 2.
    EXPECT_FLOAT_EQ(fused->transform().localScale().x, 1.5f);
    EXPECT_NEAR(fused->transform().position().x, midX, 0.1f);
    EXPECT_TRUE(fused->canTiggle);
    EXPECT_TRUE(fused->gameObject().find("Gears/Gear2")->activeSelf());
    EXPECT_FALSE(fused->gameObject().find("Gears/Gear1")->activeSelf());
}

TEST_F(PropChainTest, AFusionMoveNeverMovesTheNextUseOfAPropThatLeftMeanwhile) {
    EliminatBomb& a = placeBomb({-0.45f, -4.4f}, 1, false);
    EliminatBomb& b = placeBomb({0.45f, -4.4f}, 1, false);
    runUntil([&] { return !a.canTiggle; }, 0.5);
    ASSERT_FALSE(a.canTiggle) << "the touch starts the fusion";
    // a leaves (a blast took it) and its object comes straight back as a new prop elsewhere.
    a.Eliminat();
    // Placed away from the fusion point and held still, so a later change of position could come
    // only from the old move.
    EliminatBomb& again = placeBomb({2, 2}, 1);
    ASSERT_EQ(&again, &a) << "the pool hands out the same object";
    world.runFor(0.6);
    // The fusion would have taken it to (0, -4.4) by now.
    EXPECT_NEAR(again.transform().position().x, 2, 0.01f);
    EXPECT_GT(again.transform().position().y, 1);
    EXPECT_TRUE(again.canTiggle);
    // Without this b would stay locked, since a prop with canTiggle false can neither be queued
    // nor fuse.
    EXPECT_TRUE(b.canTiggle) << "b goes back to being an idle prop";
    EXPECT_EQ(again.Gear, 1);
}

TEST_F(PropChainTest, BombsOfUnequalGearsOrOfGearThreeDoNotFuse) {
    EliminatBomb& a = placeBomb({-0.45f, -4.4f}, 1, false);
    EliminatBomb& b = placeBomb({0.45f, -4.4f}, 2, false);
    // These two are equal and could touch, but gear 3 is the highest, so there is no next gear to
    // fuse into.
    EliminatBomb& c = placeBomb({-0.45f, -3.2f}, 3, false);
    EliminatBomb& d = placeBomb({0.45f, -3.2f}, 3, false);
    world.runFor(1.5);
    EXPECT_EQ(liveProps().size(), 4u);
    EXPECT_EQ(a.Gear, 1);
    EXPECT_EQ(b.Gear, 2);
    for (Prop* p : {static_cast<Prop*>(&a), static_cast<Prop*>(&b), static_cast<Prop*>(&c), static_cast<Prop*>(&d)})
        EXPECT_TRUE(p->canTiggle);
    EXPECT_TRUE(c.gameObject().findChild("huohua")->activeSelf()) << "sparks at gear 3";
    EXPECT_FALSE(a.gameObject().findChild("huohua")->activeSelf());
}

TEST_F(PropChainTest, ThreeTouchingBombsMakeOneFusionNotTwo) {
    placeBomb({-0.9f, -4.4f}, 1, false);
    placeBomb({0, -4.4f}, 1, false);
    placeBomb({0.9f, -4.4f}, 1, false);
    world.runFor(1.5);
    std::vector<int> gears;
    for (Prop* p : liveProps()) gears.push_back(p->Gear);
    // Sorted because the order of the live props is not what is being tested.
    std::sort(gears.begin(), gears.end());
    // The first fusion takes the middle bomb and one neighbour. The other neighbour stays at gear
    // 1 and cannot join the gear 2 result, as the gears differ.
    EXPECT_EQ(gears, (std::vector<int>{1, 2})) << "the middle bomb joins one fusion only";
}

TEST_F(PropChainTest, AQueuedPropStartsNoFusionButAnIdleOneFusesIt) {
    EliminatBomb& a = placeBomb({0, 2}, 1);
    EliminatBomb& b = placeBomb({1, 2}, 1);
    world.tick();
    a.SetReady(b);
    // The first argument is the prop that starts the fusion, and a queued prop may not start one.
    Prop::Fusion(b, a);
    EXPECT_TRUE(a.canTiggle) << "b is queued: its own call starts nothing";
    EXPECT_TRUE(b.canTiggle);
    Prop::Fusion(a, b);
    EXPECT_FALSE(a.canTiggle) << "the idle prop fuses the queued one";
    EXPECT_FALSE(b.canTiggle);
    // Runs past the 0.8 s that b had left in the queue, so a shot that had not been cancelled
    // would have gone off by now.
    world.runFor(1.5);
    std::vector<int> gears;
    for (Prop* p : liveProps()) gears.push_back(p->Gear);
    EXPECT_EQ(gears, (std::vector<int>{2})) << "one fused prop, nothing fired twice";
}

}  // namespace
