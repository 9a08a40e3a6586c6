// Corn on a real board: a kernel pops into popcorn, the popcorn clears like a piece of its hit
// order, repeated hits, and pooled corn coming out as its own kind.
#include "gameplay/pieces/corn.h"

#include "gameplay/pieces/layered_fixture.h"

using namespace wex;
using namespace wex::testing;

namespace {

// Follows corn through its two stages: a hit kernel is replaced by popcorn without scoring, and a
// hit popcorn scores and counts its target. Both stages are the same component, told apart by
// ballType, which changes while a popcorn leaves. The tests therefore check repeated hits, the
// kind after reuse from the pool, and the destruction of a placed kernel.
class CornTest : public LayeredPieceTest {
protected:
    // onBoard leaves out inactive pieces and those already being cleared, so a leaving popcorn is
    // in neither list, whatever its ballType reads.
    std::vector<Corn*> corn(BallType kind) {
        std::vector<Corn*> out;
        for (Corn* c : onBoard<Corn>())
            if (c->ballType == kind) out.push_back(c);
        return out;
    }
};

TEST_F(CornTest, AKernelPopsIntoPopcornCountingNothingAndThePopcornCountsItsTarget) {
    gm->nowConditionR.add("CornKernel_Default", 3);
    gm->nowConditionR.add("PopCorn_Default", 3);
    Corn& kernel = pooled<Corn>(Pool::Ball_CornKernel, SortType::Default, 0, {1, 0});
    ASSERT_EQ(kernel.ballType, BallType::CornKernel);

    EXPECT_EQ(kernel.Eliminat(1, false), 0);
    EXPECT_EQ(kernel.Eliminat(1, false), 0) << "hit again in the same list";
    EXPECT_FALSE(isSpawned(kernel)) << "a dropped kernel goes back to its pool";
    ASSERT_EQ(corn(BallType::PopCorn).size(), 1u) << "one kernel pops once";
    Corn& pop = *corn(BallType::PopCorn)[0];
    EXPECT_NEAR((pop.transform().position().xy() - Vec2{1, 0}).length(), 0, 1e-4f);
    EXPECT_EQ(pop.typeKey, "PopCorn_Default");
    EXPECT_EQ(gm->remainingOf("CornKernel_Default"), 3);
    EXPECT_EQ(gm->remainingOf("PopCorn_Default"), 3);
    // The kernel created this popcorn, so pooled() never held it; without this it could fall
    // during the run.
    hold(pop);

    const int score = gm->LevelScore.value();
    // Order 3 scores 30 and the target drops from 3 to 2. The later hit must leave both numbers as
    // they are.
    EXPECT_EQ(pop.Eliminat(3, false), 1);
    EXPECT_EQ(pop.ballType, BallType::CornKernel) << "a leaving popcorn reads as a kernel";
    EXPECT_EQ(gm->LevelScore.value(), score + 30);
    EXPECT_EQ(gm->remainingOf("PopCorn_Default"), 2);
    EXPECT_EQ(pop.Eliminat(1, false), 0) << "hit again on its way out";
    EXPECT_EQ(gm->LevelScore.value(), score + 30);
    EXPECT_EQ(gm->remainingOf("PopCorn_Default"), 2);
    EXPECT_TRUE(corn(BallType::PopCorn).empty());
    EXPECT_TRUE(corn(BallType::CornKernel).empty()) << "the second hit popped nothing";

    world.runFor(0.4);
    EXPECT_FALSE(isSpawned(pop));
    Corn& next = pooled<Corn>(Pool::Ball_PopCorn, SortType::Default, 0, {0, 2});
    // The check means something only if the pool returns the same object, which last read as a
    // kernel.
    ASSERT_EQ(&next, &pop);
    EXPECT_EQ(next.ballType, BallType::PopCorn) << "a pooled popcorn comes out as popcorn";
    EXPECT_EQ(next.typeKey, "PopCorn_Default");
}

TEST_F(CornTest, APlacedKernelIsDestroyedWhenItPops) {
    Corn& kernel = placed<Corn>(Pool::Ball_CornKernel, {0, 0});
    world.tick();
    ASSERT_TRUE(kernel.isPut);
    const Ref<GameObject> obj(&kernel.gameObject());
    const int waiting = waitingInBallPool();
    kernel.Eliminat(1, false);
    world.tick();
    EXPECT_FALSE(obj);
    // The count may drop, because the new popcorn can be taken from the pool, but it must not
    // rise: that would mean the placed kernel was put there.
    EXPECT_LE(waitingInBallPool(), waiting);
    EXPECT_EQ(corn(BallType::PopCorn).size(), 1u);
}

}  // namespace
