// Area clears on the real physics: what an area clears, arms and refills, the meteor strike and
// its energy, the gravity pause, and a blast's touched special pieces.
#include <gtest/gtest.h>

#include "gameplay/level/recording_pieces.h"
#include "gameplay/pieces/piece_rules.h"
#include "gameplay/props/prop_test_fixture.h"

using namespace wex;
using namespace wex::testing;

namespace {

// Puts pieces on the board, calls the level engine's area clear, meteor, gravity pause or tap, and
// reads the outcome back from the pieces' flags, the score, the energy and the world's gravity.
// Placed balls are initialised by their own start, so a test ticks the world before it calls the
// engine. What the engine does later, such as refilling or restoring gravity, is reached by
// running the world for a set time. Recording pieces keep the numbers they were hit with, which
// shows both how often and with what value they were hit.
class AreaClearTest : public PropBoardTest {
protected:
    // The collider list is made by hand instead of by a physics query, so a test decides its order
    // and can list a piece twice.
    static std::vector<Ref<Collider2D>> collidersOf(std::initializer_list<Component*> parts) {
        std::vector<Ref<Collider2D>> out;
        for (Component* p : parts) out.push_back(Ref<Collider2D>::pinned(p->GetComponent<Collider2D>()));
        return out;
    }
    RecordingPiece& special(BallType kind, SortType sort, Vec2 at) {
        return placeRecorder(world, &gm->allBallParent->gameObject(), kind, sort, at);
    }
    int fixedBallsOf(SortType colour) {
        // Balls already leaving are skipped, so a cleared fixed ball and the one that replaces it
        // are not both counted.
        int n = 0;
        for (ColorBall* b : world.findObjectsOfType<ColorBall>())
            if (b->isFix && b->sort == colour && !b->isEliminat) ++n;
        return n;
    }
};

TEST_F(AreaClearTest, ClearsEveryColourBallAsFirstArmsIdlePropsAndHitsSpecialPiecesAfter) {
    auto reds = placeRow(SortType::Red, {-2, 0}, 3);
    auto blues = placeRow(SortType::Blue, {-2, 2}, 2);
    ColorBall& going = placeBall(SortType::Green, {2, 2});
    RecordingPiece& chocolate = special(BallType::Chocolate, SortType::Coat, {2, 0});
    EliminatBomb& bomb = placeBomb({0, -2}, 1);
    world.tick();
    // This ball is already leaving when the area reaches it, and the score is read after that, so
    // the difference below holds the area's points alone.
    going.Eliminat(3, true);
    const int score = gm->LevelScore.value();

    gm->RangeElimination(collidersOf({reds[0], reds[1], reds[2], blues[0], blues[1], &going, &chocolate, &bomb,
                                      reds[1] /* listed twice */}));
    for (ColorBall* b : {reds[0], reds[1], reds[2], blues[0], blues[1]}) {
        EXPECT_TRUE(b->isEliminat);
        // Each ball waits as the first of a group would; the delay does not grow along the list.
        EXPECT_FLOAT_EQ(b->waitTime, eliminationDelay(1));
        EXPECT_EQ(b->returnScore, 10);
    }
    // Five balls at 10 points make 50; counting the repeated red or the green ball that was
    // already going would give more.
    EXPECT_EQ(gm->LevelScore.value() - score, 50) << "each ball once, the one already going not again";
    EXPECT_EQ(chocolate.hits, std::vector<int>{2}) << "hit once, right after, as the first touched piece";
    EXPECT_TRUE(bomb.isReady) << "the prop joins the chain";
    EXPECT_EQ(gravity(), (Vec2{0, 0})) << "the board settles without gravity";
    EXPECT_TRUE(gm->RangList.empty());
    EXPECT_TRUE(gm->ClickSpecailBall.empty());
    world.runFor(GameManager::kGravityOffSeconds + 0.05);
    EXPECT_EQ(gravity(), PhysicsWorld::kDefaultGravity);
}

TEST_F(AreaClearTest, FixedColourBallsOfTheAreaComeBackAsThemselves) {
    auto fixedReds = placeRow(SortType::Red, {-2, 0}, 4);
    ColorBall& loose = placeBall(SortType::Blue, {-2, 2});
    world.tick();
    for (ColorBall* b : fixedReds) b->isFix = true;
    // The area takes five balls but only the four fixed ones are owed back: with a batch of 3 they
    // come as one record of 3 and one of 1. The loose blue ball is not replaced, which is why four
    // live balls remain.
    gm->RangeElimination(collidersOf({fixedReds[0], fixedReds[1], fixedReds[2], fixedReds[3], &loose}));
    world.runFor(0.6);
    EXPECT_EQ(fixedBallsOf(SortType::Red), 4) << "split 3 + 1 by the drop range's batch, both records dropped";
    EXPECT_EQ(liveColourBalls(), 4) << "the board is over its aim: nothing by weight";
}

TEST_F(AreaClearTest, AColliderListedBeforeItsPieceWentBackToThePoolClearsNothingOfTheNextUse) {
    Transform& first = Pool::Instance().Spawn(Pool::Ball_PoolName, Pool::Ball_Color);
    first.setParent(gm->allBallParent.get());
    first.GetComponent<Ball>()->Init(SortType::Red, false, 0);
    world.tick();
    // The list must be taken before the despawn, so that its reference belongs to the first use of
    // the object.
    const std::vector<Ref<Collider2D>> listed = collidersOf({first.GetComponent<Ball>()});
    Pool::Instance().Despawn(Pool::Ball_PoolName, &first);
    Transform& again = Pool::Instance().Spawn(Pool::Ball_PoolName, Pool::Ball_Color);
    // Without the same object coming back the test would prove nothing: the collider's address is
    // then equal in both uses, and only the reference can tell them apart.
    ASSERT_EQ(&again, &first) << "the pool hands the same object out again";
    again.setParent(gm->allBallParent.get());
    Ball& next = *again.GetComponent<Ball>();
    next.Init(SortType::Blue, false, 0);
    world.tick();
    gm->RangeElimination(listed);
    EXPECT_FALSE(next.isEliminat);
}

TEST_F(AreaClearTest, TheMeteorCountsEveryColliderItMetAtAnyLevelATappedGroupThereNothing) {
    // The energy check after the tap relies on the unlocked level being below 6, so that is made
    // sure of first.
    ASSERT_LT(DataManager::Instance().data.UnlockLevel, 6);
    auto group = placeRow(SortType::Green, {-2, -3}, 5);
    std::vector<ColorBall*> area;
    for (int row = 0; row < 3; ++row) {
        // Four balls 0.74 apart run from x -1.11 to 1.11 and the rows lie at y 0.26, 1.00 and
        // 1.74, so the block is centred on the strike at (0, 1). The green group at y -3 stays
        // well away from it.
        auto r = placeRow(row == 1 ? SortType::Red : SortType::Blue, {-1.11f, 0.26f + 0.74f * row}, 4);
        area.insert(area.end(), r.begin(), r.end());
    }
    world.tick();
    gm->TapAt(group[0]->transform().position().xy());
    EXPECT_EQ(gm->EliminatPower.value(), 0) << "below level 6 a tapped group feeds no energy";
    gm->MeteorBombing({0, 1});
    // Three rows of four balls make 12, and the tap before added nothing.
    EXPECT_EQ(gm->EliminatPower.value(), 12);
    for (ColorBall* b : area) EXPECT_TRUE(b->isEliminat);
}

// ---------------------------------------------------------------- the gravity pause

TEST_F(AreaClearTest, TheGravityComesBackAfterAQuarterSecondWhateverHappenedToTheLevel) {
    for (int ending = 0; ending < 3; ++ending) {
        SCOPED_TRACE(ending == 0 ? "the level runs on" : ending == 1 ? "the level was destroyed" : "another level");
        gm->GravityDisappear();
        EXPECT_EQ(gravity(), (Vec2{0, 0}));
        // Endings 1 and 2 both destroy the level during the pause; ending 2 then loads another, so
        // the return of gravity must not depend on the level that asked for the pause.
        if (ending >= 1) gm->DestoryLevel();
        if (ending == 2) loadLevel(1);
        // The two runs end 0.05 seconds before and 0.05 seconds after the pause is due to end.
        world.runFor(GameManager::kGravityOffSeconds - 0.05);
        EXPECT_EQ(gravity(), (Vec2{0, 0}));
        world.runFor(0.1);
        EXPECT_EQ(gravity(), PhysicsWorld::kDefaultGravity);
        // After ending 1 no level is loaded, and the last pass needs a running one to pause.
        if (ending == 1) startLevel(1);
    }
}

TEST_F(AreaClearTest, AnOverLevelKeepsItsGravity) {
    gm->OverGame = true;
    // With the game over the call leaves gravity as it was, so there is nothing to wait for.
    gm->GravityDisappear();
    EXPECT_EQ(gravity(), PhysicsWorld::kDefaultGravity);
}

// ---------------------------------------------------------------- blasts

TEST_F(AreaClearTest, ABlastHitsTheSpecialPiecesItCollectedAfterItsRefill) {
    RecordingPiece& chocolate = special(BallType::Chocolate, SortType::Coat, {0.9f, 0});
    // The reference follows this one use of the ball, so it turns false once the ball has been
    // cleared, even if its object is used again.
    const Ref<Ball> ball = placeBall(SortType::Blue, {-0.9f, 0}).thisSpawn();
    placeBomb({0, 0}, 1);
    world.tick();
    gm->TapAt({0, 0});
    world.runFor(0.6);
    EXPECT_FALSE(ball) << "cleared";
    EXPECT_EQ(chocolate.hits, std::vector<int>{2});
    // One ball and one chocolate stand 0.9 to either side of the bomb, which gives 2.
    EXPECT_EQ(gm->EliminatPower.value(), 2) << "a blast feeds the energy with what it collected, at any level";
}

}  // namespace
