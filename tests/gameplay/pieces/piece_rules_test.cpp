// The clear's stagger and score over a ten-ball clear, and the goal-line piece's 5 s wait.
#include <gtest/gtest.h>

#include "gameplay/level/board_fixture.h"
#include "gameplay/pieces/arrive.h"
#include "gameplay/pieces/piece_rules.h"

using namespace wex;
using namespace wex::testing;

namespace {

TEST(PieceRules, TenBallClearStaggersAndScores) {
    const float expected[] = {0.085f, 0.17f, 0.255f, 0.34f, 0.425f, 0.51f, 0.595f, 0.715f, 0.73f, 0.745f};
    int total = 0;
    for (int k = 1; k <= 10; ++k) {
        EXPECT_NEAR(eliminationDelay(k), expected[k - 1], 1e-5f) << k;
        total += clearScore(k);
    }
    EXPECT_EQ(total, 400);
    EXPECT_EQ(clearScore(4), 40);
    EXPECT_EQ(clearScore(5), 50);
}

class ArriveTest : public BoardTest {
protected:
    Arrive& placeArrive() {
        GameObject* go = world.createObject("Arrive");
        go->setTag("Ball");
        go->AddComponent<CircleCollider2D>();
        auto& a = go->AddComponent<Arrive>();
        a.ballType = BallType::Arrive;
        return a;
    }
};

TEST_F(ArriveTest, IgnoresClearsForItsFirstFiveSecondsAfterStartOrInit) {
    Arrive& a = placeArrive();
    world.tick();
    EXPECT_TRUE(a.isPut);
    world.runFor(4.0);
    EXPECT_EQ(a.Eliminat(1, false), 0);
    EXPECT_FALSE(a.isEliminat);

    a.Init(SortType::Default, false, 0);  // a new use starts the wait again
    world.runFor(1.5);                    // past the first wait, inside the second
    EXPECT_FALSE(a.canDetect);
    world.runFor(4.0);
    EXPECT_TRUE(a.canDetect);
    EXPECT_EQ(a.Eliminat(1, false), 1);
}

}  // namespace
