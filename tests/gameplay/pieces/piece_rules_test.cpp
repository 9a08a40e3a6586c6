// The clear's stagger and score over a ten-ball clear, and the goal-line piece's 5 s wait, alone
// and on a goal line it reaches early or late.
#include <gtest/gtest.h>

#include "gameplay/level/board_fixture.h"
#include "gameplay/pieces/arrive.h"
#include "gameplay/pieces/piece_rules.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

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

// A floor with a goal line lying on it, and a goal-line piece that falls onto the floor from a
// height: it reaches the line about `fall` seconds after it starts and stays there.
class GoalLineTest : public ArriveTest {
protected:
    void SetUp() override {
        ArriveTest::SetUp();
        GameObject* floor = world.createObject("Floor");
        floor->transform().setPosition(Vec2{0, -5.5f});
        floor->AddComponent<BoxCollider2D>().setSize({20, 1});
        GameObject* line = world.createObject("ArriveLine");
        line->transform().setPosition(Vec2{0, -4.5f});
        auto& box = line->AddComponent<BoxCollider2D>();
        box.setSize({20, 1});
        box.setIsTrigger(true);
        line->AddComponent<ArriveLine>();
    }
    Ref<Arrive> dropArrive(float height) {
        Arrive& a = placeArrive();
        a.GetComponent<CircleCollider2D>()->setRadius(0.37f);
        a.gameObject().AddComponent<Rigidbody2D>();
        a.transform().setPosition(Vec2{0, -4.6f + height});
        return &a;
    }
    // Counted pieces start their flight and are gone once it ends.
    static bool counted(const Ref<Arrive>& a) { return !a || a->isEliminat; }
};

TEST_F(GoalLineTest, APieceThatReachedTheLineEarlyCountsWhenItsWaitEnds) {
    const Ref<Arrive> a = dropArrive(1.0f);  // on the line within half a second
    world.runFor(4.5);
    EXPECT_FALSE(counted(a)) << "counted before its 5 s were up";
    world.runFor(1.0);
    EXPECT_TRUE(counted(a)) << "sat on the line past its 5 s without counting";
}

TEST_F(GoalLineTest, APieceThatReachesTheLineLateCountsAsItEnters) {
    const Ref<Arrive> a = dropArrive(0.0f);
    a->GetComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    a->transform().setPosition(Vec2{0, 5.0f});  // held far above the line
    world.runFor(5.5);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->canDetect);
    EXPECT_FALSE(a->isEliminat);
    a->GetComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Dynamic);
    world.runFor(2.0);
    EXPECT_TRUE(counted(a));
}

}  // namespace
