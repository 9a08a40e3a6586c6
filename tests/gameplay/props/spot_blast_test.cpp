// The area clears of the green and yellow props on the real physics: which pieces their circles
// hold, and when those circles are fixed.
#include <gtest/gtest.h>

#include "gameplay/props/eliminate_ring.h"
#include "gameplay/props/prop_green.h"
#include "gameplay/props/spot_prop_fixture.h"
#include "platform/scene/game_object.h"

using namespace wex;
using namespace wex::testing;

namespace {

constexpr Vec2 kSpot{0, -2};

class SpotBlastTest : public SpotPropTest {};

TEST_F(SpotBlastTest, TheGreenBlastClearsWhatItsCirclesHeldAtTheTapWhereverItMovedSince) {
    placeBall(SortType::Blue, kSpot);
    ColorBall& held = placeBall(SortType::Blue, {kSpot.x + 0.6f, kSpot.y});
    ColorBall& late = placeBall(SortType::Blue, {2.5f, -7.5f});  // off screen: never a spot
    const Ref<Ball> heldSpawn = held.thisSpawn(), lateSpawn = late.thisSpawn();
    auto& prop = spawnProp<PropGreen>(Pool::PropGreen, {0, kOffScreenY});
    world.tick();
    tapProp(prop);
    world.runFor(0.2);
    held.transform().setPosition(Vec2{2.5f, 3.0f});      // moves away during the flight
    late.transform().setPosition(Vec2{kSpot.x - 0.5f, kSpot.y});  // falls in during the flight
    world.runFor(PropGreen::kFlightSeconds - 0.3);
    EXPECT_FALSE(cleared(heldSpawn)) << "nothing before the bombs land";
    world.runFor(0.2);
    EXPECT_TRUE(cleared(heldSpawn));
    EXPECT_FALSE(cleared(lateSpawn));
    EXPECT_EQ(gm->LevelScore.value(), 20) << "two balls, once each";
}

TEST_F(SpotBlastTest, TheYellowCirclesAreFixedWhenTheLinesArrive) {
    const Ref<Ball> inside = placeBall(SortType::Blue, kSpot).thisSpawn();
    ColorBall& late = placeBall(SortType::Blue, {2.5f, -7.5f});
    const Ref<Ball> lateSpawn = late.thisSpawn();
    auto& prop = spawnProp<EliminateRing>(Pool::EliminateOrgne, {0, kOffScreenY});
    world.tick();
    tapProp(prop);
    world.runFor(EliminateRing::kLineSeconds + 0.04);
    late.transform().setPosition(Vec2{kSpot.x + 0.4f, kSpot.y});  // moves in after 0.3 s
    EXPECT_FALSE(cleared(inside));
    world.runFor(EliminateRing::kBlastDelay - EliminateRing::kLineSeconds);
    EXPECT_TRUE(cleared(inside)) << "cleared at 0.4 s";
    EXPECT_FALSE(cleared(lateSpawn));
    EXPECT_TRUE(cameraShaken());
}

TEST_F(SpotBlastTest, ABlastArmsThePropsInItsCircles) {
    placeBall(SortType::Blue, kSpot);
    auto& other = spawnProp<PropGreen>(Pool::PropGreen, {kSpot.x + 0.5f, kSpot.y});
    auto& prop = spawnProp<EliminateRing>(Pool::EliminateOrgne, {0, kOffScreenY});
    world.tick();
    // Both on screen now: keep drawing until the spots miss the other prop would be luck; the
    // ring's circles around the ball reach it either way.
    tapProp(prop);
    world.runFor(EliminateRing::kBlastDelay + 0.05);
    EXPECT_TRUE(other.isReady || !other.canTiggle) << "caught in the blast, it joins the chain";
}

}  // namespace
