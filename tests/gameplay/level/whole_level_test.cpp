// Level 1 as shipped: it loads, its first board falls in and settles inside the walls, and a tap
// on a real group clears it, scores, counts the target, spends a step and refills the board.
#include <gtest/gtest.h>

#include "gameplay/level/board_fixture.h"
#include "platform/physics/rigidbody2d.h"

using namespace wex;
using namespace wex::testing;

namespace {

class WholeLevel : public BoardTest {
protected:
    // The largest group on the board, found as the idle hint finds it.
    std::vector<Ref<Ball>> largestGroup() {
        gm->RunIdleHint();
        return gm->tempMaxNumberBall;
    }
};

TEST_F(WholeLevel, LevelOneFallsInAndSettlesInsideItsWalls) {
    loadLevel(1);
    const int fall = gm->level->fallAllBall;
    world.runFor(8.0);
    const auto balls = world.findObjectsOfType<ColorBall>();
    EXPECT_GE(static_cast<int>(balls.size()), fall);
    EXPECT_EQ(gm->colorBalls.size(), balls.size());
    int moving = 0;
    for (ColorBall* b : balls) {
        const Vec3 p = b->transform().position();
        EXPECT_GT(p.y, -5.0f);
        EXPECT_LT(std::abs(p.x), 3.55f);
        if (auto* rb = b->GetComponent<Rigidbody2D>(); rb && rb->velocity().length() > 0.5f) ++moving;
    }
    EXPECT_LE(moving, 2) << "the board has not settled";
    EXPECT_FALSE(gm->OverGame);
}

TEST_F(WholeLevel, ATapOnARealGroupClearsItAndTheBoardRefills) {
    loadLevel(1);
    world.runFor(0.5);
    // Taps in the start delay are not taken.
    ASSERT_FALSE(gm->colorBalls.empty());
    for (const Ref<ColorBall>& b : gm->colorBalls) gm->TapAt(b->transform().position().xy());
    EXPECT_EQ(gm->RemainingSteps.value(), gm->level->RemainingSteps);
    EXPECT_EQ(gm->LevelScore.value(), 0);
    world.runFor(7.5);

    auto group = largestGroup();
    ASSERT_GE(group.size(), 2u) << "no group of two on the settled board";
    const int steps = gm->RemainingSteps.value();
    const std::string key = group.front()->typeKey;
    const int targetBefore = gm->remainingOf(key);
    std::vector<Ref<GameObject>> objects;
    for (auto& b : group) objects.emplace_back(&b->gameObject());
    const int n = static_cast<int>(group.size());

    gm->TapAt(group.front()->transform().position().xy());
    EXPECT_EQ(gm->RemainingSteps.value(), steps - 1);
    int score = 0;
    for (int k = 1; k <= n; ++k) score += std::min(10 * k, 50);
    EXPECT_EQ(gm->LevelScore.value(), score);
    if (gm->IsCondition(key)) {
        EXPECT_EQ(gm->remainingOf(key), std::max(0, targetBefore - n));
    }

    world.runFor(1.5);
    for (auto& o : objects) EXPECT_FALSE(o && o->activeInHierarchy()) << "a cleared ball is still on the board";
    world.runFor(4.0);
    EXPECT_GE(static_cast<int>(gm->colorBalls.size()), gm->level->fallAllBall) << "the board did not refill";
}

}  // namespace
