// Light balls and the blue prop on the real physics: the path fixed at Init between the terrain
// walls, the flight that clears, collects and readies what it passes, the refill at its end,
// and the blue prop that releases them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "gameplay/props/sweep_fixture.h"

using namespace wex;
using namespace wex::testing;

namespace {

// Sets light balls and blue props on a still board and checks their path, flight and release
// through public state such as corners, tallies, score and mask. A helper gives a spawned ball a
// known bounce count and heading, so corner positions and flight times can be worked out by hand.
// The ball is then launched directly with OnClick, by a tap on the board, or by a blue prop that
// releases several. References pinned to a spawn turn false when that spawn ends, which is how the
// tests tell that a pooled prop has left while its object lives on.
class LightBallTest : public SweepBoardTest {
protected:
    // The bounce count has to be set before Aim, because Aim builds the path from it: 3 bounces
    // give 4 corners. This replaces the count and the path that Init gave the ball.
    LightBall& lightAt(Vec2 at, int bounces, int degrees) {
        LightBall& b = spawnProp<LightBall>(Pool::LightBall, at, 1);
        b.collisionNum = bounces;
        b.Aim(degrees);
        return b;
    }
};

// ---------------------------------------------------------------- the path

TEST_F(LightBallTest, ThePathBouncesBetweenTheWallsStoppingShortOfEach) {
    LightBall& b = lightAt({0, 0}, 3, 0);
    // The start counts as a corner, so 3 bounces make 1 + 3 = 4 entries and index 0 is where the
    // ball stands.
    ASSERT_EQ(b.all.size(), 4u);
    // The side walls stand at x = 3 and x = -3, and each corner is pulled back from its wall by
    // kWallGap.
    EXPECT_NEAR(b.all[1].x, 3 - LightBall::kWallGap, 1e-4f) << "the first leg goes toward +x";
    EXPECT_NEAR(b.all[1].y, 0, 1e-4f);
    EXPECT_NEAR(b.all[2].x, -3 + LightBall::kWallGap, 1e-4f);
    EXPECT_NEAR(b.all[3].x, 3 - LightBall::kWallGap, 1e-4f);
    ASSERT_EQ(b.AllDir.size(), 4u);
    // AllDir[i] is the heading of the leg that leaves corner i, so the first reflection of a +x
    // launch shows up at index 1 as -1.
    EXPECT_NEAR(b.AllDir[1].x, -1, 1e-4f);
    EXPECT_NEAR(b.AllDir[2].x, 1, 1e-4f);
    // Starts at 1 because corner 0 is the launch point, which touches no wall.
    for (std::size_t i = 1; i < 4; ++i) EXPECT_TRUE(b.cornerAtWall(i)) << i;
}

TEST_F(LightBallTest, ADiagonalLegIsReflectedAboutTheWall) {
    LightBall& b = lightAt({0, 0}, 2, 45);
    ASSERT_GE(b.all.size(), 2u);
    // The gap is measured along the leg, not square to the wall, so at 45 degrees it takes
    // kWallGap / sqrt(2) off both x and y.
    const float d = LightBall::kWallGap / std::sqrt(2.0f);
    EXPECT_NEAR(b.all[1].x, 3 - d, 1e-3f);
    EXPECT_NEAR(b.all[1].y, 3 - d, 1e-3f);
    // A side wall flips x and keeps y: a heading of (0.707, 0.707) leaves as (-0.707, 0.707).
    EXPECT_NEAR(b.AllDir[1].x, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(b.AllDir[1].y, std::sqrt(0.5f), 1e-4f);
}

TEST_F(LightBallTest, ALegThatSeesNoWallLeavesThroughTheOpenTopAndEndsThePath) {
    LightBall& b = lightAt({0, 0}, 3, 90);
    // Three bounces were asked for, but the path holds just the start and the end of the open leg,
    // since there is nothing to reflect from.
    ASSERT_EQ(b.all.size(), 2u) << "no bounce beyond the open side";
    EXPECT_NEAR(b.all[1].x, 0, 1e-3f);
    EXPECT_NEAR(b.all[1].y, LightBall::kOpenLeg, 1e-3f) << "at 90 degrees the leg goes toward +y";
    EXPECT_FALSE(b.cornerAtWall(1));
    b.OnClick();
    // The end of an open leg must finish the flight just as a wall corner does; otherwise the ball
    // would stay active and the wait would run to its 3 s limit.
    runUntil([&] { return !b.gameObject().activeInHierarchy(); }, 3.0);
    EXPECT_FALSE(b.gameObject().activeInHierarchy()) << "it still leaves the board";
    EXPECT_EQ(effectsNamed(Pool::HitWallEffect), 0) << "no flash where there is no wall";
}

TEST_F(LightBallTest, InitTakesBouncesAndScaleFromItsOwnColoursRowAndShowsItsGear) {
    LightBall& b = spawnProp<LightBall>(Pool::LightBall, {0, 0}, 2, Porp_Size::大);
    // The ball is gear 2, yet its bounces are read from the gear 1 row of its size, while its
    // scale follows the real gear.
    EXPECT_EQ(b.collisionNum, 5) << "Cyan Gear1Size3";
    EXPECT_FLOAT_EQ(b.transform().localScale().x, 1.5f) << "Cyan Gear2Size3";
    // With canTiggle false, SetReady refuses the ball, so a spawned light ball cannot be drawn
    // into the chain.
    EXPECT_FALSE(b.canTiggle);
    // The look for gear n is child n - 1, so gear 2 shows child 1 and hides child 0.
    EXPECT_TRUE(b.gameObject().child(1)->activeSelf());
    EXPECT_FALSE(b.gameObject().child(0)->activeSelf());
    EXPECT_TRUE(PropManger::Instance().allProp.empty()) << "a light ball is not a registered live prop";
}

// ---------------------------------------------------------------- the flight

TEST_F(LightBallTest, WithOneBounceItFliesToTheWallFlashesThereAndLeaves) {
    const Ref<Ball> onPath = placeBall(SortType::Blue, {1.5f, 0}).thisSpawn();
    const Ref<Ball> offPath = placeBall(SortType::Blue, {1.5f, 1.5f}).thisSpawn();
    LightBall& b = lightAt({0, 0}, 1, 0);
    const Ref<Prop> spawn = b.thisSpawn();
    world.tick();
    b.OnClick();
    const double t = runUntil([&] { return !spawn; }, 2.0);
    // The flight ends once the ball is within kCornerReach of its last corner, so that distance
    // comes off the leg as well as the wall gap.
    EXPECT_NEAR(t, (3 - LightBall::kWallGap - LightBall::kCornerReach) / LightBall::kSpeed, 0.04);
    EXPECT_EQ(effectsNamed(std::string(Pool::HitWallEffect) + "1"), 1);
    // A cleared ball may already have left the board, which makes its reference false; testing
    // that first keeps the check from reading through an empty reference.
    EXPECT_TRUE(!onPath || onPath->isEliminat);
    EXPECT_TRUE(offPath && !offPath->isEliminat);
    EXPECT_EQ(gm->LevelScore.value(), 10);
}

TEST_F(LightBallTest, AnIdleBallClearsNothingAndLaunchingItTwiceChangesNothing) {
    const Ref<Ball> beside = placeBall(SortType::Blue, {0.3f, 0}).thisSpawn();
    LightBall& b = lightAt({0, 0}, 1, 0);
    world.runFor(0.3);
    EXPECT_FALSE(beside->isEliminat) << "a ball that has not been set off passes nothing";
    b.OnClick();
    world.runFor(0.05);
    // The position is compared with no tick in between, so a difference could come only from the
    // second OnClick.
    const Vec2 at = b.transform().position().xy();
    b.OnClick();
    EXPECT_EQ(b.transform().position().xy(), at);
    EXPECT_EQ(b.posIndex, 0);
}

TEST_F(LightBallTest, ACrossingPathClearsAColourBallOnceAndListsASpecialPieceEachTime) {
    // The colour ball stands left of the start and is first met on the second leg, while the
    // special piece on the right is already met on the first.
    const Ref<Ball> colour = placeBall(SortType::Blue, {-1, 0}).thisSpawn();
    ColorBall& special = placeBall(SortType::Default, {1, 0}, BallType::Chocolate);
    LightBall& b = lightAt({0, 0}, 3, 0);  // along the x axis: there, back and there again
    world.tick();
    b.OnClick();
    // Back through both pieces, and not yet at the end of the flight.
    world.runFor((2.8 + 1.8 + 0.3 + 2.0) / LightBall::kSpeed);
    // The run covers 6.9 units: 2.8 to the right corner, then 4.1 back to about x = -1.3. That
    // passes the special piece at x = 1 out and back, and the colour ball at x = -1 once.
    EXPECT_EQ(listedSpecial(special), 2) << "passed twice, listed twice";
    // Only the colour ball enters the refill count; the special piece is collected in
    // ClickSpecailBall and leaves this number alone.
    EXPECT_EQ(b.needSpswnNum, 1);
    ASSERT_EQ(b.temp.size(), 1u);
    EXPECT_EQ(b.temp[0].num, 1);
    EXPECT_EQ(b.temp[0].BallTypeString, "ColorBallBlue");
    world.runFor(1.0);
    // 10 for the colour ball, cleared once; 20 for the stand-in special piece, hit at order 2 (the
    // special pass gives pieces outside the special drops their order plus one) and only once,
    // although it was listed twice.
    EXPECT_EQ(gm->LevelScore.value(), 30);
    EXPECT_FALSE(colour) << "it has left the board";
    EXPECT_TRUE(gm->ClickSpecailBall.empty()) << "the flight's end hits what it collected";
}

TEST_F(LightBallTest, APropOnThePathIsReadiedIntoTheChainNotFired) {
    EliminatBomb& bomb = placeBomb({1.5f, 0}, 1);
    const Ref<Prop> bombSpawn = bomb.thisSpawn();
    LightBall& b = lightAt({0, 0}, 1, 0);
    const Ref<Prop> lightSpawn = b.thisSpawn();
    world.tick();
    b.OnClick();
    runUntil([&] { return bomb.isReady; }, 1.0);
    ASSERT_TRUE(bomb.isReady);
    EXPECT_NEAR(bomb.waitTimes, 0.8f, 0.021f) << "queued first in the chain";
    runUntil([&] { return !lightSpawn; }, 1.0);
    // The light ball is gone well before the bomb's 0.8 s in the queue are over, so the bomb must
    // still be there at this point.
    EXPECT_TRUE(bombSpawn) << "the ball itself fires nothing";
    // A raised mask here would mean that the bomb had fired with the light ball's pass instead of
    // waiting its turn.
    EXPECT_FALSE(maskShown());
    world.runFor(1.0);
    EXPECT_FALSE(bombSpawn) << "the chain fires it";
}

TEST_F(LightBallTest, AQueuedLightBallShowsNoReadyMarker) {
    // One placed by a level template has never been initialised, so it can be queued.
    LightBall& b = spawnProp<LightBall>(Pool::LightBall, {0, 2}, 1);
    // Init leaves canTiggle false and SetReady ignores such a prop, so the flag is raised by hand
    // to get the ball queued.
    b.canTiggle = true;
    b.SetReady(b);
    EXPECT_TRUE(b.isReady);
    // For the bombs child 1 is the ready marker, but here it is the gear 2 look, so switching it
    // on would show a gear 1 ball with the wrong gear.
    EXPECT_TRUE(b.gameObject().child(0)->activeSelf()) << "its gear look stays as it is";
    EXPECT_FALSE(b.gameObject().child(1)->activeSelf()) << "child 1 is a look of its own, not a marker";
}

TEST_F(LightBallTest, TheLevelRefillsWhatTheFlightClearedOnceAtItsEnd) {
    nlohmann::json level = stillLevel(20);
    // The setting equals the number of balls placed below: two on the flight's line at y = 0 and
    // two out of its reach at y = -4.
    settingOfLevel(level)["fallAllBall"] = 4;
    restartWith(level);
    placeBall(SortType::Blue, {1, 0});
    placeBall(SortType::Blue, {-1, 0});
    placeBall(SortType::Blue, {-2, -4});
    placeBall(SortType::Blue, {2, -4});
    LightBall& b = lightAt({0, 0}, 3, 0);
    const Ref<Prop> spawn = b.thisSpawn();
    world.tick();
    b.OnClick();
    world.runFor(0.6);
    ASSERT_TRUE(spawn);
    // The placed balls are all blue and the refill is yellow, so counting yellow counts only what
    // has dropped.
    EXPECT_EQ(colourBallsOf(SortType::Yellow), 0) << "nothing dropped during the flight";
    runUntil([&] { return !spawn; }, 2.0);
    ASSERT_FALSE(spawn);
    world.runFor(1.0);
    EXPECT_EQ(colourBallsOf(SortType::Yellow), 2) << "the two cleared balls, refilled";
}

TEST_F(LightBallTest, ABallTakenFromThePoolAgainStartsWithAnEmptyTally) {
    placeBall(SortType::Blue, {1.5f, 0});
    LightBall& b = lightAt({0, 0}, 1, 0);
    world.tick();
    b.OnClick();
    world.runFor(0.5);
    ASSERT_FALSE(b.gameObject().activeInHierarchy());
    LightBall& again = spawnProp<LightBall>(Pool::LightBall, {0, 1}, 1);
    // Without the same instance the checks below would look at a fresh ball and prove nothing
    // about leftovers from the first flight.
    ASSERT_EQ(&again, &b) << "the pool hands out the same instance";
    EXPECT_TRUE(again.temp.empty());
    EXPECT_EQ(again.needSpswnNum, 0);
    EXPECT_FALSE(again.beginMove);
    EXPECT_EQ(again.posIndex, 0);
    // The first flight started at y = 0, so a start at y = 1 shows that the path was built anew
    // for this spawn.
    EXPECT_NEAR(again.all[0].y, 1, 1e-4f) << "its path starts where it is now";
}

TEST_F(LightBallTest, AFlightDoesNotOutliveItsLevel) {
    LightBall& b = lightAt({0, 0}, 3, 0);
    const Ref<Prop> spawn = b.thisSpawn();
    world.tick();
    b.OnClick();
    world.runFor(0.1);
    gm->DestoryLevel();
    loadLevel(1);
    world.runFor(0.1);
    EXPECT_FALSE(spawn) << "it went with the level's pieces";
    // Long enough for a flight that had survived to reach a wall and flash there, which the effect
    // count would then show.
    world.runFor(2.0);
    EXPECT_EQ(effectsNamed(Pool::HitWallEffect), 0);
    EXPECT_TRUE(live<LightBall>().empty());
}

// ---------------------------------------------------------------- the blue prop

struct BlueCase {
    int gear;
    int lights;  // the blue row's count for the gear
};

class BluePropReleaseTest : public LightBallTest, public ::testing::WithParamInterface<BlueCase> {};

TEST_P(BluePropReleaseTest, ATappedBluePropLeavesAndReleasesItsLightBallsFromWhereItStood) {
    const BlueCase c = GetParam();
    BlueProp& blue = spawnProp<BlueProp>(Pool::BlueProp, {0.5f, -1}, c.gear, Porp_Size::中);
    const Ref<Prop> spawn = blue.thisSpawn();
    world.tick();
    gm->TapAt({0.5f, -1});
    EXPECT_EQ(gm->RemainingSteps.value(), 19);
    // No time has run since the tap, so the prop must leave within the tap itself.
    EXPECT_FALSE(spawn) << "it leaves at once";
    EXPECT_TRUE(PropManger::Instance().allProp.empty());
    // Reading through the reference still works because the prop went back to its pool and was not
    // destroyed.
    EXPECT_EQ(blue.lightNum, c.lights);
    const std::vector<LightBall*> lights = live<LightBall>();
    ASSERT_EQ(static_cast<int>(lights.size()), c.lights);
    for (LightBall* l : lights) {
        EXPECT_TRUE(l->beginMove);
        EXPECT_EQ(l->Gear, c.gear);
        EXPECT_EQ(l->SizeType, Porp_Size::中);
        EXPECT_FLOAT_EQ(l->transform().localScale().x, 1.2f);
        EXPECT_NEAR(l->all[0].x, 0.5f, 1e-4f);
        EXPECT_NEAR(l->all[0].y, -1, 1e-4f);
        // Hanging under allBallParent makes the released balls part of the level's pieces, so they
        // go when the level does.
        EXPECT_EQ(&l->transform().parent()->gameObject(), &gm->allBallParent->gameObject());
    }
    EXPECT_TRUE(maskShown());
    world.runFor(BlueProp::kMaskDelay - 0.05);
    EXPECT_TRUE(maskShown());
    world.runFor(0.1);
    EXPECT_FALSE(maskShown()) << "the mask goes down 1 s after the tap";
    world.runFor(3.0);
    EXPECT_TRUE(live<LightBall>().empty()) << "every light ball has flown and left";
}

// The counts rise with the gear: 2, 3 and 4 light balls for gears 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(Gears, BluePropReleaseTest,
                         ::testing::Values(BlueCase{1, 2}, BlueCase{2, 3}, BlueCase{3, 4}),
                         [](const auto& info) { return "Gear" + std::to_string(info.param.gear); });

TEST_F(LightBallTest, ABluePropQueuedByABlastFiresFromTheChainAndTakesItsMaskDown) {
    BlueProp& blue = spawnProp<BlueProp>(Pool::BlueProp, {2, 0}, 1);
    const Ref<Prop> blueSpawn = blue.thisSpawn();
    placeBomb({0, 0}, 1);
    world.tick();
    gm->TapAt({0, 0});
    runUntil([&] { return !blueSpawn; }, 2.0);
    EXPECT_FALSE(blueSpawn);
    EXPECT_EQ(static_cast<int>(live<LightBall>().size()), 2);
    // This is the blue prop's own mask: the bomb's comes down within 0.3 s of the tap, and the
    // blue prop fires only 0.8 s after it was caught.
    EXPECT_TRUE(maskShown());
    world.runFor(1.1);
    EXPECT_FALSE(maskShown());
}

TEST_F(LightBallTest, TwoTouchingBluePropsFuseIntoOneOfTheNextGear) {
    // The last argument leaves the bodies free to move, which they must be for their touch to
    // start a fusion. The sizes differ on purpose, since fusing depends on gear and not on size.
    BlueProp& a = spawnProp<BlueProp>(Pool::BlueProp, {-0.3f, -4.5f}, 1, Porp_Size::小, false);
    BlueProp& b = spawnProp<BlueProp>(Pool::BlueProp, {0.3f, -4.5f}, 1, Porp_Size::大, false);
    const Ref<Prop> aSpawn = a.thisSpawn(), bSpawn = b.thisSpawn();
    world.runFor(1.5);
    EXPECT_FALSE(aSpawn);
    EXPECT_FALSE(bSpawn);
    const std::vector<Prop*> props = liveProps();
    ASSERT_EQ(props.size(), 1u);
    auto* fused = dynamic_cast<BlueProp*>(props[0]);
    ASSERT_NE(fused, nullptr);
    EXPECT_EQ(fused->Gear, 2);
    EXPECT_EQ(fused->SizeType, Porp_Size::大);
    EXPECT_EQ(fused->gameObject().child(0)->GetComponent<SpriteRenderer>()->sprite(), "PropSprite/Blue2");
}

TEST_F(LightBallTest, TheBluePropsMaskIsLeftToTheLevelEndWhenTheLevelIsOver) {
    spawnProp<BlueProp>(Pool::BlueProp, {0.5f, -1}, 1);
    world.tick();
    gm->TapAt({0.5f, -1});
    ASSERT_TRUE(maskShown());
    // Set between the tap and the end of the mask delay, so the delayed step finds the level over
    // and must leave the mask alone.
    gm->OverGame = true;
    world.runFor(1.2);
    EXPECT_TRUE(maskShown());
}

}  // namespace

namespace {

TEST_F(LightBallTest, ALightBallPlacedInTheLevelTakesItsPathWhenTappedAndIsDestroyedAtTheEnd) {
    nlohmann::json level = stillLevel(20);
    std::ifstream in(kShippedAssets / "Pools/PropBall/LightBall.json");
    nlohmann::json light = nlohmann::json::parse(in);
    light["name"] = "Light0";
    // Replaces the template's transform so that the ball stands where the tap below will land.
    light["transform"] = {{"position", {0, -2}}};
    for (auto& child : level["children"])
        if (child["name"] == "AllBall") child["children"] = {light};
    restartWith(level);
    auto placed = live<LightBall>();
    ASSERT_EQ(placed.size(), 1u);
    // Held by reference because this object is destroyed at the end, not pooled; a plain pointer
    // would dangle after the flight.
    const Ref<LightBall> ball = placed[0];
    gm->TapAt({0, -2});
    EXPECT_EQ(gm->RemainingSteps.value(), 19);
    ASSERT_TRUE(ball);
    EXPECT_TRUE(ball->beginMove);
    // No spawner has initialised this ball, so its path and bounce count must be in place by the
    // time the tap launches it.
    EXPECT_GE(ball->all.size(), 2u) << "a path from where it stands";
    EXPECT_EQ(ball->collisionNum, 3) << "the table's bounces for its size";
    runUntil([&] { return !ball; }, 5.0);
    EXPECT_FALSE(ball) << "it is no pool's: destroyed, not left at its last corner";
}

}  // namespace
