// The level engine's colour-wide effects on a real board: the charged skill's choice of colour,
// its clear after the stars, the props its clusters leave and the pieces it hits; the regroup
// booster's hand-out of positions; the dye owed to the drops.
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/pieces/acting_fixture.h"
#include "gameplay/pieces/chocolate.h"
#include "gameplay/props/prop_manger.h"
#include "platform/physics/physics_world.h"

using namespace wex;
using namespace wex::testing;

namespace {

// Fills a board with pooled balls and runs the engine's colour-wide operations on it:
// EMostOfSameColor for the skill, AdjacentPos for the grouping and the regroup, and
// RandCanOperateBall for the dye. The skill works in two steps: the call itself groups the colours
// in dyBall and lists the touched special pieces, and the clear follows when the stars have flown.
// Tests therefore check once right after the call and again after kAfterStars. The engine's
// working lists are read directly, so their content between the steps is part of what is tested.
class ColourSkillTest : public ActingBoardTest {
protected:
    // A row of touching balls (0.74 apart) from `from`.
    std::vector<ColorBall*> row(SortType colour, Vec2 from, int count, float gap = 0.74f) {
        // A smaller gap makes the balls overlap, which still leaves them touching.
        std::vector<ColorBall*> out;
        for (int i = 0; i < count; ++i) out.push_back(&pooledBall(colour, {from.x + gap * i, from.y}));
        return out;
    }
    int live(SortType colour) const {
        // The engine's list can hold references to balls that are gone, so each reference is
        // tested before it is read.
        return static_cast<int>(std::count_if(gm->colorBalls.begin(), gm->colorBalls.end(), [&](const Ref<ColorBall>& r) {
            return r && r->sort == colour && !r->isEliminat;
        }));
    }
    static int leaving(const std::vector<ColorBall*>& balls) {
        // Reads the mark on the balls themselves, so a ball counts from the moment it is cleared,
        // before it has left the board.
        return static_cast<int>(std::count_if(balls.begin(), balls.end(), [](ColorBall* b) { return b->isEliminat; }));
    }
    int props() const {
        const auto& all = PropManger::Instance().allProp;
        // Entries whose prop is gone may still be in the list, so its size is not the number of
        // props.
        return static_cast<int>(std::count_if(all.begin(), all.end(), [](const Ref<Prop>& r) { return r.alive(); }));
    }
    // The star show's length (DynamicMgr::StarFlyBoom) and a little more.
    static constexpr double kAfterStars = 1.3 + 0.05;
};

// ---------------------------------------------------------------- the charged skill

TEST_F(ColourSkillTest, TheSkillClearsTheLaterOfTheLongestColoursOnceTheStarsHaveFlown) {
    // At a gap of 0.7 nine balls run from -2.8 to 2.8; at 0.74 the last would stand at 3.12.
    std::vector<ColorBall*> red = row(SortType::Red, {-2.8f, -4}, 9, 0.7f);
    std::vector<ColorBall*> blue = row(SortType::Blue, {-2.8f, -2}, 9, 0.7f);
    std::vector<ColorBall*> green = row(SortType::Green, {-2.8f, 0}, 5);
    // Red and blue tie at nine balls and the tie is settled by order of appearance, so the test
    // first makes sure that red heads the list.
    ASSERT_EQ(gm->colorBalls.front().get(), red[0]);

    gm->EMostOfSameColor(Vec3{0, 3, 0});
    ASSERT_EQ(gm->dyBall.size(), 3u);
    EXPECT_EQ(gm->dyBall[0].first, SortType::Red) << "colours in the order they first appear";
    EXPECT_EQ(gm->dyBall[1].first, SortType::Blue);
    EXPECT_EQ(leaving(blue), 0) << "nothing leaves before the stars arrive";

    // This stops 0.1 seconds short of the 1.3 the stars take; the next run goes to 1.35, just past
    // it.
    world.runFor(1.2);
    EXPECT_EQ(leaving(blue), 0);
    world.runFor(kAfterStars - 1.2);
    EXPECT_EQ(leaving(blue), 9);
    EXPECT_EQ(leaving(red), 0);
    EXPECT_EQ(leaving(green), 0);
    world.runFor(1.0);
    EXPECT_EQ(live(SortType::Blue), 0);
    EXPECT_EQ(live(SortType::Red), 9);
}

TEST_F(ColourSkillTest, OnlyAClusterOfFourOrMoreLeavesAPropAtItsFirstBall) {
    // Nine blue balls against two red ones make blue the chosen colour. The blue rows lie 2 units
    // apart, so they form separate clusters of 5, 3 and 1.
    std::vector<ColorBall*> five = row(SortType::Blue, {-2.5f, -4}, 5);
    row(SortType::Blue, {-2.5f, -2}, 3);
    row(SortType::Blue, {2.0f, 0}, 1);
    row(SortType::Red, {-2.5f, 2}, 2);
    // Taken now, because the ball is cleared before the prop can be compared with it.
    const Vec3 first = five[0]->transform().position();
    const int before = props();

    gm->EMostOfSameColor(Vec3{0, 3, 0});
    world.runFor(1.25);
    EXPECT_EQ(props(), before) << "no prop before the clear";
    // Ticks frame by frame from just before the clear, so the prop's place is read in the frame it
    // appears, before it can move away.
    const double deadline = world.clock().seconds() + 0.2;
    while (props() == before && world.clock().seconds() < deadline) world.tick();
    ASSERT_EQ(props(), before + 1);
    const Prop* made = PropManger::Instance().allProp.back().get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform().position().xy(), first.xy()) << "where the cluster's first ball stood";
    world.runFor(1.0);
    EXPECT_EQ(live(SortType::Blue), 0);
    EXPECT_EQ(props(), before + 1) << "the clusters of 3 and 1 leave none";
}

TEST_F(ColourSkillTest, AnIcedBallIsClearedWithItsColourButIsNotPartOfItsNeighboursCluster) {
    std::vector<ColorBall*> blue = row(SortType::Blue, {-2.5f, -4}, 4);
    blue[3]->typeKey = "SugarCube_Default";  // three plain balls and an iced one, touching
    row(SortType::Red, {-2.5f, 2}, 2);
    const int before = props();

    gm->AdjacentPos(false);
    // The working lists are emptied by hand so that the count below comes from this one search.
    gm->temphh.clear();
    gm->tempzz.clear();
    gm->Get(*blue[0]);
    EXPECT_EQ(gm->temphh.size(), 3u);

    gm->EMostOfSameColor(Vec3{0, 3, 0});
    world.runFor(kAfterStars + 0.1);
    EXPECT_EQ(leaving(blue), 4) << "the iced ball leaves with its colour";
    // Had the iced ball been counted, the cluster would have reached four and left a prop.
    EXPECT_EQ(props(), before) << "three plain balls and one iced ball make no cluster of four";
}

TEST_F(ColourSkillTest, AnUncoatedChocolateTouchingAClearedBallIsHitACoatedOneIsNot) {
    std::vector<ColorBall*> blue = row(SortType::Blue, {-2.5f, -4}, 2);
    row(SortType::Red, {-2.5f, 2}, 1);
    // The bare chocolate stands 0.74 to the right of the second blue ball and the coated one 0.74
    // above the first, so both touch a ball that will be cleared and the coat makes the
    // difference.
    Chocolate& bare = spawnPiece<Chocolate>(Pool::Ball_Chocolate, {-2.5f + 2 * 0.74f, -4}, SortType::Default);
    Chocolate& coated = spawnPiece<Chocolate>(Pool::Ball_Chocolate, {-2.5f, -4 + 0.74f}, SortType::Red);
    world.tick();

    gm->EMostOfSameColor(Vec3{0, 3, 0});
    auto listed = [&](const Ball& b) {
        return std::any_of(gm->ClickSpecailBall.begin(), gm->ClickSpecailBall.end(),
                           [&](const Ref<Ball>& r) { return r.get() == &b; });
    };
    // Checked before any time has passed: the touched pieces are listed when the skill is called,
    // not when the balls leave.
    EXPECT_TRUE(listed(bare));
    EXPECT_FALSE(listed(coated));
    EXPECT_EQ(std::count_if(gm->ClickSpecailBall.begin(), gm->ClickSpecailBall.end(),
                            [&](const Ref<Ball>& r) { return r.get() == &bare; }),
              1)
        << "touched by two cleared balls, listed once";
    world.runFor(kAfterStars);
    EXPECT_TRUE(gm->ClickSpecailBall.empty()) << "the special pass after the clear took it";
}

TEST_F(ColourSkillTest, WithNoColourBallTheSkillDoesNothing) {
    gm->EMostOfSameColor(Vec3{0, 3, 0});
    EXPECT_TRUE(gm->dyBall.empty());
    gm->AdjacentPos(true);
    EXPECT_TRUE(gm->FinalPos.empty());
    // Runs past the time the stars would take, so a clear left waiting with no colour to work on
    // would show itself here.
    world.runFor(2);
}

TEST_F(ColourSkillTest, ASkillWhoseLevelEndedBeforeTheStarsArrivedClearsNothingInTheNext) {
    row(SortType::Blue, {-2.5f, -4}, 3);
    gm->EMostOfSameColor(Vec3{0, 3, 0});
    world.runFor(0.5);
    gm->DestoryLevel();
    gm->LoadLevel();
    world.runFor(GameManager::kStartDelay);
    // The new balls have the same colour and places as the old ones, so a clear carried over from
    // the ended level would hit them.
    std::vector<ColorBall*> next = row(SortType::Blue, {-2.5f, -4}, 3);
    // The time since the skill was called is now well over 1.3 seconds, so a clear that was still
    // waiting would have come by now.
    world.runFor(1.5);
    EXPECT_EQ(leaving(next), 0);
}

// ---------------------------------------------------------------- the regroup

TEST_F(ColourSkillTest, TheRegroupGivesTheFirstColourThePlacesNearestInTheQueryAroundTheFirstBall) {
    // Alternating colours, all within 10 units of each other; a red ball first.
    std::vector<ColorBall*> all;
    std::vector<ColorBall*> reds, blues;
    for (int i = 0; i < 8; ++i) {
        const SortType c = i % 2 == 0 ? SortType::Red : SortType::Blue;
        // Eight balls run from -2.6 to 2.58, so a single query around the first ball finds all of
        // them.
        ColorBall& b = pooledBall(c, {-2.6f + 0.74f * i, -3});
        all.push_back(&b);
        (c == SortType::Red ? reds : blues).push_back(&b);
    }
    world.tick();
    std::vector<Vec3> order;
    // The expected order comes from the same kind of query around the first red ball, so the test
    // does not assume how the physics sorts its results.
    for (Collider2D* c : PhysicsWorld::of(world).overlapCircle(reds[0]->transform().position().xy(),
                                                               GameManager::kRegroupReach))
        if (auto* b = c->gameObject().GetComponent<ColorBall>()) order.push_back(b->transform().position());
    ASSERT_EQ(order.size(), 8u);

    gm->AdjacentPos(true);
    EXPECT_TRUE(gm->FinalPos.empty()) << "handed to the movement";
    EXPECT_TRUE(gm->dyBall.empty());
    EXPECT_TRUE(gm->nowNeedFP.empty());
    // The movement takes half a second: this stops half way, and the next run ends at 0.55.
    world.runFor(0.25);
    EXPECT_NE(reds[1]->transform().position(), order[1]) << "still on the way at half time";
    world.runFor(0.3);
    for (int i = 0; i < 4; ++i) {
        // Red appears first and takes places 0 to 3 of the query; blue takes 4 to 7.
        EXPECT_EQ(reds[static_cast<std::size_t>(i)]->transform().position(), order[static_cast<std::size_t>(i)]);
        EXPECT_EQ(blues[static_cast<std::size_t>(i)]->transform().position(), order[static_cast<std::size_t>(4 + i)]);
    }
}

TEST_F(ColourSkillTest, TheRegroupUsesEveryPlaceOnceAndLeavesBallsOnASharedSpotWhereTheyAre) {
    std::vector<ColorBall*> balls = row(SortType::Red, {-2.5f, -3}, 3);
    std::vector<ColorBall*> more = row(SortType::Blue, {-2.5f, 0}, 3);
    balls.insert(balls.end(), more.begin(), more.end());
    ColorBall& twin = pooledBall(SortType::Green, {-2.5f, 0});  // on the first blue ball's spot
    std::vector<Vec3> before;
    for (ColorBall* b : balls) before.push_back(b->transform().position());
    world.tick();

    gm->AdjacentPos(true);
    world.runFor(0.6);
    std::vector<Vec3> after;
    for (ColorBall* b : balls) after.push_back(b->transform().position());
    after.push_back(twin.transform().position());
    std::vector<Vec3> places = before;  // six distinct places for seven balls
    // The two loops work together: no place is lost and none is invented, so with seven balls on
    // six places exactly one place is shared again.
    for (const Vec3& p : places)
        EXPECT_GE(std::count(after.begin(), after.end(), p), 1) << "every place is taken";
    for (const Vec3& p : after)
        EXPECT_NE(std::find(places.begin(), places.end(), p), places.end()) << "balls only take places that were held";
}

// ---------------------------------------------------------------- the dye

TEST_F(ColourSkillTest, DyeOwedAfterTheDropsOverpaidIsCountedAgainstTheSurplus) {
    row(SortType::Red, {-2.5f, -3}, 2);
    gm->DyeNeedColorNum = -2;  // a record of three paid one owed ball
    // The board holds only red balls, so there is none to dye red and the call returns null. Each
    // such failure adds one to the count: -2 goes to -1, then 0, then 1.
    EXPECT_EQ(gm->RandCanOperateBall(SortType::Red), nullptr);
    EXPECT_EQ(gm->DyeNeedColor, SortType::Red);
    EXPECT_EQ(gm->DyeNeedColorNum, -1) << "the two balls dyed ahead pay for it";
    EXPECT_EQ(gm->RandCanOperateBall(SortType::Red), nullptr);
    EXPECT_EQ(gm->RandCanOperateBall(SortType::Red), nullptr);
    EXPECT_EQ(gm->DyeNeedColorNum, 1) << "beyond the surplus the dye is owed again";
}

TEST_F(ColourSkillTest, TheDyeNeverPicksABallAlreadyChosenOrOfItsOwnColour) {
    std::vector<ColorBall*> red = row(SortType::Red, {-2.5f, -3}, 3);
    row(SortType::Blue, {-2.5f, 0}, 2);
    gm->Dye.push_back(Ref<ColorBall>::pinned(red[1]));
    // In spite of its name the call returns the balls that are not of the given colour: the blue
    // ones drop out by colour and red[1] because it is already in Dye.
    const std::vector<ColorBall*> free = gm->AllSameColor(SortType::Blue);
    EXPECT_EQ(free, (std::vector<ColorBall*>{red[0], red[2]}));
}

}  // namespace
