// What a bomb clears by gear on the real physics: a horizontal band at gear 1, a cross at gear 2
// and a circle at gear 3 (sizes from the red PropData row, large size), ring by ring outward.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/props/prop_test_fixture.h"

using namespace wex;
using namespace wex::testing;

namespace {

struct Probe {
    const char* name;
    Vec2 at;
    bool band, cross, circle;  // cleared by gear 1, 2, 3
};

// The bomb sits at the origin. A ball (radius 0.37) is cleared when it touches the shape:
// gear 1 a box 8 x 1.5, gear 2 boxes 14 x 1.8 at 0 and 90 degrees, gear 3 a circle of radius 3.
const Probe kProbes[] = {
    {"beside the bomb", {0.9f, 0}, true, true, true},
    {"far along the band", {2.5f, 0.9f}, true, true, true},
    {"just above the band", {2.5f, 1.3f}, false, false, true},
    {"above the bomb", {0, 3.0f}, false, true, true},
    {"low in the upright arm", {1.0f, -4.0f}, false, true, false},
    {"on the diagonal inside the circle", {2.2f, 2.2f}, false, false, true},
    {"on the diagonal outside the circle", {2.6f, 2.6f}, false, false, false},
    {"left along the band", {-2.5f, -0.5f}, true, true, true},
};

class BombFootprintTest : public PropBoardTest, public ::testing::WithParamInterface<int> {};

TEST_P(BombFootprintTest, ATappedBombClearsExactlyItsShape) {
    const int gear = GetParam();
    std::vector<Ref<Ball>> balls;
    for (const Probe& p : kProbes) balls.push_back(placeBall(SortType::Blue, p.at).thisSpawn());
    EliminatBomb& bomb = placeBomb({0, 0}, gear);
    const Ref<Prop> bombSpawn = bomb.thisSpawn();
    world.tick();
    EXPECT_EQ(bomb.Gear, gear);
    EXPECT_EQ(bomb.SizeType, Porp_Size::大);

    gm->TapAt({0, 0});
    EXPECT_EQ(gm->RemainingSteps.value(), 19) << "a bomb tap costs a step";
    world.runFor(1.0);

    for (std::size_t i = 0; i < balls.size(); ++i) {
        const Probe& p = kProbes[i];
        const bool expected = gear == 1 ? p.band : gear == 2 ? p.cross : p.circle;
        const bool cleared = !balls[i] || balls[i]->isEliminat;
        EXPECT_EQ(cleared, expected) << "gear " << gear << ": the ball " << p.name;
    }
    EXPECT_FALSE(bombSpawn) << "the bomb is back in its pool after its blast";
    EXPECT_TRUE(liveProps().empty());
}

INSTANTIATE_TEST_SUITE_P(Gears, BombFootprintTest, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Gear" + std::to_string(info.param); });

class BombRingTest : public PropBoardTest {};

TEST_F(BombRingTest, RingsGoOutward053Apart) {
    // Ring k holds what lies k x 0.53 to (k + 1) x 0.53 from the bomb; ring 0 clears at once
    // (with the swell of 0.15 s), each next ring 0.025 s later.
    Ball& nearBall = placeBall(SortType::Blue, {0.52f, 0});
    Ball& ring1 = placeBall(SortType::Blue, {-0.53f * 1.5f, 0});
    Ball& ring6 = placeBall(SortType::Blue, {3.3f, 0});  // ring 6: 3.18 to 3.71
    EliminatBomb& bomb = placeBomb({0, 0}, 1);
    world.tick();
    const std::optional<PropRings> rings = bomb.DetectionRange2();
    ASSERT_TRUE(rings);
    auto holds = [&](int k, const Ball& b) {
        if (!rings->count(k)) return false;
        for (const Ref<Collider2D>& c : rings->at(k))
            if (c && c->GetComponent<Ball>() == &b) return true;
        return false;
    };
    EXPECT_TRUE(holds(0, nearBall));
    EXPECT_TRUE(holds(1, ring1));
    EXPECT_TRUE(holds(6, ring6));
}

TEST_F(BombRingTest, ACrossThatCoversABallTwiceClearsItOnce) {
    const Ref<Ball> centre = placeBall(SortType::Blue, {0.9f, 0}).thisSpawn();
    placeBomb({0, 0}, 2);
    world.tick();
    gm->TapAt({0, 0});
    world.runFor(0.5);
    EXPECT_TRUE(!centre || centre->isEliminat);
    EXPECT_EQ(gm->LevelScore.value(), 10) << "one ball cleared once, 10 points";
}

TEST_F(BombRingTest, AnEarlierCapturedRingSkipsAPieceThatCameBackFromItsPoolAsAnother) {
    EliminatBomb& bomb = placeBomb({0, 0}, 1);
    Transform& t = Pool::Instance().Spawn(Pool::Ball_PoolName, Pool::Ball_Color);
    t.setParent(gm->allBallParent.get());
    t.setPosition(Vec2{1.0f, 0});
    world.tick();
    std::vector<Ref<Collider2D>> ring{Ref<Collider2D>::pinned(t.GetComponent<Collider2D>())};
    Pool::Instance().Despawn(Pool::Ball_PoolName, &t);
    Transform& again = Pool::Instance().Spawn(Pool::Ball_PoolName, Pool::Ball_Color);
    ASSERT_EQ(&again, &t) << "the pool hands out the same instance";
    again.setParent(gm->allBallParent.get());
    again.setPosition(Vec2{1.0f, 0});
    world.tick();

    DropTally temp;
    int started = 0;
    bomb.PorpElimat(ring, temp, started);
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(temp.empty());
    EXPECT_FALSE(again.GetComponent<Ball>()->isEliminat) << "the piece back from the pool is another piece";
}

}  // namespace
