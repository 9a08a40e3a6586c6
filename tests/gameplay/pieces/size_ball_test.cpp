// The hard candy on a real board: its count of hits, its two pictures and shrinking, the target
// counted once and the level stage it opens.
#include "gameplay/pieces/size_ball.h"

#include "gameplay/pieces/layered_fixture.h"
#include "gameplay/pieces/special_steps.h"
#include "platform/ui/particle_effect.h"
#include "platform/render/sprite_renderer.h"

using namespace wex;
using namespace wex::testing;

namespace {

class SizeBallTest : public LayeredPieceTest {};

TEST(SizeBallRules, HitsCountDownSkippingTwoAndSizeFollowsWholeSteps) {
    struct Case {
        int left, after;
        float scale, burst;  // at `after`
    };
    // A hit takes one off the count, but 2 is skipped, so 3 goes straight to 0. Size follows the
    // count halved and rounded down: 5 and 4 both give 2 x 0.107 = 0.214, and 3 gives 0.107. The
    // burst radius moves in the same steps, by 0.26.
    const Case cases[] = {
        {6, 5, 0.214f, 0.52f}, {5, 4, 0.214f, 0.52f}, {4, 3, 0.107f, 0.26f},
        {3, 0, 0, 0},          {1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SizeBall::afterHit(c.left), c.after) << c.left;
        EXPECT_FLOAT_EQ(SizeBall::scaleAt(c.after), c.scale) << c.left;
        EXPECT_FLOAT_EQ(SizeBall::burstRadiusAt(c.after), c.burst) << c.left;
    }
}

// The count runs 6, 5, 4, 3, 0. At 5 and 3 the split picture shows; at 4 the whole picture is back
// on a smaller candy.
TEST_F(SizeBallTest, SixHitsShowSplitShrinkSplitAndTheFourthHitClearsIt) {
    auto& stages = listen(MEventType::LevelNextStep);
    gm->nowConditionR.add("SizeBall_Red", 1);
    SizeBall& candy = placed<SizeBall>(Pool::Ball_SizeBall, {0, 0});
    // The flag is set ahead of the tick in which the placed candy starts.
    candy.NextStep = true;
    world.tick();
    ASSERT_EQ(candy.ReduceTimes, 6);
    EXPECT_EQ(candy.typeKey, "SizeBall_Red");
    auto sprite = [&] { return candy.GetComponent<SpriteRenderer>()->sprite(); };

    EXPECT_EQ(candy.Eliminat(1, false), 0);
    EXPECT_EQ(sprite(), candy.splitSprite);
    candy.Eliminat(1, false);
    EXPECT_EQ(sprite(), candy.mySelf);
    // The shrink and its shake take time, so scale and rotation are read only after they end.
    world.runFor(SizeBall::kShrinkSeconds + 0.05);
    EXPECT_NEAR(candy.transform().localScale().x, 0.214f, 1e-4f);
    EXPECT_NEAR(candy.transform().localRotation(), 0, 1e-3f) << "the shake ends where it started";
    candy.Eliminat(1, false);
    EXPECT_EQ(sprite(), candy.splitSprite);
    EXPECT_EQ(gm->remainingOf("SizeBall_Red"), 1);
    EXPECT_EQ(gm->LevelStep, 0);

    // Taken while the candy lives, because after its destruction only such a reference can tell
    // that it is gone.
    const Ref<GameObject> obj(&candy.gameObject());
    candy.Eliminat(1, false);
    EXPECT_EQ(gm->remainingOf("SizeBall_Red"), 0);
    EXPECT_EQ(gm->LevelStep, 1);
    ASSERT_EQ(stages.got.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(stages.got[0].at(0)), 1);

    *gm->nowConditionR.find("SizeBall_Red") = 1;  // would show a second count
    candy.Eliminat(1, false);                    // hit again before it is gone
    EXPECT_EQ(gm->remainingOf("SizeBall_Red"), 1);
    EXPECT_EQ(gm->LevelStep, 1);
    // Destruction waits for this tick, which is why the second hit above could still reach the
    // object.
    world.tick();
    EXPECT_FALSE(obj);
}

TEST_F(SizeBallTest, EachHitsBurstSpreadsAsWideAsTheCandyLeft) {
    SizeBall& candy = pooled<SizeBall>(Pool::Ball_SizeBall, SortType::Blue, 0, {0, 0});
    candy.ReduceTimes = 6;
    // Finds the burst now playing. If an earlier one were still running, it would be unclear whose
    // radius is read, so exactly one is required.
    auto playingBurst = [&]() -> ParticleEffect* {
        ParticleEffect* found = nullptr;
        int n = 0;
        for (ParticleEffect* fx : world.findObjectsOfType<ParticleEffect>())
            if (fx->gameObject().activeInHierarchy() && fx->isPlaying()) found = fx, ++n;
        EXPECT_EQ(n, 1);
        return found;
    };
    // Radii for the counts 5, 4, 3 and 0: the burst is sized by what is left after the hit, so the
    // last has no spread.
    for (float radius : {0.52f, 0.52f, 0.26f, 0.0f}) {
        SCOPED_TRACE(radius);
        candy.Eliminat(1, false);
        world.tick();
        ParticleEffect* fx = playingBurst();
        ASSERT_NE(fx, nullptr) << "the burst carries its emitter";
        // rfind from position 0 is a prefix test, so the object's name may go on after the pool's
        // name.
        EXPECT_EQ(fx->gameObject().name().rfind(Pool::SizeBallBomb, 0), 0u);
        EXPECT_NEAR(fx->shapeRadius, radius, 1e-5f);
        world.runFor(special::kEffectSeconds + 0.1);  // back in its pool before the next hit
    }
}

TEST_F(SizeBallTest, TwoHitsInOneListBothCount) {
    SizeBall& candy = pooled<SizeBall>(Pool::Ball_SizeBall, SortType::Blue, 0, {0, 0});
    candy.ReduceTimes = 4;
    candy.Eliminat(1, false);
    // With no tick in between, this hit must work on the count the first one has just written.
    candy.Eliminat(2, false);
    EXPECT_EQ(candy.ReduceTimes, 0) << "4 -> 3 -> (2, skipped) 0";
    // A pooled candy is switched off rather than destroyed, so it can still be read here.
    EXPECT_FALSE(candy.gameObject().activeInHierarchy());
}

}  // namespace
