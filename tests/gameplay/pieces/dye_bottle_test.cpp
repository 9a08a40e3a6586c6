// The dye bottle on a real board: its dye recolours up to three balls of other colours when it
// lands, is owed when no ball is left, counts the target of a ball that left meanwhile, and the
// bottle clears itself with its own target.
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/pieces/acting_fixture.h"
#include "gameplay/pieces/dye_bottle.h"
#include "gameplay/level/game_manager.h"

using namespace wex;
using namespace wex::testing;

namespace {

// Checks the dye bottle from the hit to the landing of its dye. A hit picks up to three balls of
// other colours at once and marks them through willColorBall, but their colour changes only when
// the flight ends. Picks that find no ball are kept in DyeNeedColor and DyeNeedColorNum. Most
// cases place something between those two moments: a second bottle, a clear of the marked ball, or
// a change of level.
class DyeBottleTest : public ActingBoardTest {
protected:
    // Balls stand 0.8 apart from x = -2.5, so a row of five ends at 0.7. The pointers come back in
    // that order.
    std::vector<ColorBall*> row(SortType colour, int count, float y) {
        std::vector<ColorBall*> out;
        for (int i = 0; i < count; ++i) out.push_back(&pooledBall(colour, {-2.5f + 0.8f * i, y}));
        return out;
    }
    int countOf(SortType colour) const {
        return static_cast<int>(std::count_if(gm->colorBalls.begin(), gm->colorBalls.end(),
                                              [&](const Ref<ColorBall>& r) { return r && r->sort == colour; }));
    }
    // The margin of 0.05 s puts the checks just after the landing.
    static constexpr double kLand = GameManager::kDyeFlightSeconds + 0.05;
};

TEST_F(DyeBottleTest, ABlueBottleDyesThreeRedBallsBlueWhenTheDyeLandsAndCountsItsOwnTarget) {
    addTarget("Dye_Blue", 1);
    row(SortType::Red, 5, -3);
    row(SortType::Blue, 2, -2);
    DyeBottle& bottle = spawnPiece<DyeBottle>(Pool::Ball_Dye, {0, 2}, SortType::Blue);
    EXPECT_EQ(bottle.typeKey, "Dye_Blue");
    EXPECT_EQ(bottle.GetComponent<SpriteRenderer>()->sprite(), "BallSprite/Dye_Blue");

    EXPECT_EQ(bottle.Eliminat(1, false), 1);
    EXPECT_EQ(gm->remainingOf("Dye_Blue"), 0);
    EXPECT_EQ(gm->Dye.size(), 3u);
    int pending = 0;
    for (const Ref<ColorBall>& r : gm->colorBalls)
        if (r->willColorBall == SortType::Blue) ++pending;
    // The three picks are promised already, although all five red balls still read as red.
    EXPECT_EQ(pending, 3);
    EXPECT_EQ(countOf(SortType::Red), 5) << "nothing changes before the dye lands";

    world.runFor(kLand);
    EXPECT_EQ(countOf(SortType::Red), 2);
    // The two blue balls from the start plus three dyed ones make five, and five red less three
    // leaves two.
    EXPECT_EQ(countOf(SortType::Blue), 5);
    for (const Ref<ColorBall>& r : gm->colorBalls) EXPECT_EQ(r->willColorBall, SortType::Default);
    EXPECT_EQ(gm->DyeNeedColorNum, 0);
    world.runFor(0.2);
    EXPECT_FALSE(onBoard(bottle));
}

TEST_F(DyeBottleTest, WithOnlyBallsOfItsOwnColourTheDyeIsOwedToTheNextDrops) {
    row(SortType::Red, 4, -3);
    DyeBottle& bottle = spawnPiece<DyeBottle>(Pool::Ball_Dye, {0, 2}, SortType::Red);
    bottle.Eliminat(1, false);
    EXPECT_TRUE(gm->Dye.empty());
    EXPECT_EQ(gm->DyeNeedColor, SortType::Red);
    // Red balls cannot be picked by a red bottle, so all three picks are owed.
    EXPECT_EQ(gm->DyeNeedColorNum, 3);
}

TEST_F(DyeBottleTest, TwoBottlesOfOnePassNeverPickTheSameBall) {
    row(SortType::Red, 4, -3);
    DyeBottle& a = spawnPiece<DyeBottle>(Pool::Ball_Dye, {-1, 2}, SortType::Blue);
    DyeBottle& b = spawnPiece<DyeBottle>(Pool::Ball_Dye, {1, 2}, SortType::Green);
    a.Eliminat(1, false);
    b.Eliminat(2, false);
    // The first bottle takes three of the four red balls. The second may not take a marked one, so
    // it gets the last ball and owes two: 3 + 1 = 4 flights.
    EXPECT_EQ(gm->Dye.size(), 4u);
    EXPECT_EQ(gm->DyeNeedColor, SortType::Green);
    EXPECT_EQ(gm->DyeNeedColorNum, 2);
    world.runFor(kLand);
    EXPECT_EQ(countOf(SortType::Blue), 3);
    EXPECT_EQ(countOf(SortType::Green), 1);
}

TEST_F(DyeBottleTest, ABallClearedWhileTheDyeFliesCountsTheDyesColourWhenItLands) {
    addTarget("ColorBall_Blue", 2);
    std::vector<ColorBall*> reds = row(SortType::Red, 1, -3);
    DyeBottle& bottle = spawnPiece<DyeBottle>(Pool::Ball_Dye, {0, 2}, SortType::Blue);
    bottle.Eliminat(1, false);
    // The ball is gone at 0.755 s, so the landing finds no ball to recolour and must count the
    // target itself. The checks at 0.5 s and 1.05 s lie on either side of the landing.
    reds[0]->Eliminat(8, false);  // leaves after 0.755 s, before the dye lands
    world.runFor(0.5);
    EXPECT_EQ(gm->remainingOf("ColorBall_Blue"), 2) << "counted on arrival, not before";
    world.runFor(0.55);
    EXPECT_EQ(gm->remainingOf("ColorBall_Blue"), 1);
}

TEST_F(DyeBottleTest, ALeavingBallRecolouredByTheDyeStaysLeaving) {
    addTarget("ColorBall_Blue", 5);
    std::vector<ColorBall*> reds = row(SortType::Red, 1, -3);
    // A ball far in a large clear: it is still on the board when the dye lands.
    DyeBottle& bottle = spawnPiece<DyeBottle>(Pool::Ball_Dye, {0, 2}, SortType::Blue);
    bottle.Eliminat(1, false);
    world.runFor(0.5);
    const int score = gm->LevelScore.value();
    // Cleared at 0.5 s, the ball stays until about 1.695 s, while the check comes at 1.05 s. The
    // dye therefore lands on a ball that is still present but already leaving.
    reds[0]->Eliminat(40, false);  // leaves after 1.195 s
    world.runFor(0.55);
    EXPECT_EQ(reds[0]->sort, SortType::Blue);
    EXPECT_TRUE(reds[0]->isEliminat);
    EXPECT_EQ(reds[0]->Eliminat(1, false), 0) << "a second clear would score and count again";
    // Order 40 adds 50 and not 400, so the score of one ball does not keep growing by 10 for each
    // place.
    EXPECT_EQ(gm->LevelScore.value(), score + 50);
    // The clear and the dye together count one blue ball, from 5 to 4.
    EXPECT_EQ(gm->remainingOf("ColorBall_Blue"), 4);
}

TEST_F(DyeBottleTest, ADyeThatLandsAfterItsLevelWasLeftTouchesNothing) {
    addTarget("ColorBall_Blue", 2);
    row(SortType::Red, 1, -3);
    DyeBottle& bottle = spawnPiece<DyeBottle>(Pool::Ball_Dye, {0, 2}, SortType::Blue);
    bottle.Eliminat(1, false);
    // The level is left at 0.2 s with the dye in flight. The run after the reload reaches 1.2 s,
    // beyond the landing, so a stale dye would show in the new target.
    world.runFor(0.2);
    gm->DestoryLevel();
    gm->LoadLevel();
    gm->nowConditionR.add("ColorBall_Blue", 2);
    world.runFor(1.0);
    EXPECT_EQ(gm->remainingOf("ColorBall_Blue"), 2);
}

}  // namespace
