// The physics sync follows only what moved: a body or static collider moved by code (itself or
// through a parent) is teleported, a layer change made after the bodies were built is applied, a
// change to a falling body's object between its steps reaches its collider, a sleeping pile is
// not written back, and a pile that settles ends where the step left it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/physics/physics_fixture.h"

using namespace wex;
using namespace wex::testing;

namespace {

class SyncTest : public PhysicsTest {};

struct MoveCase {
    std::string name;
    bool dynamic;
    std::function<void(GameObject& holder, GameObject& item)> move;
    Vec2 expected;
};

TEST_F(SyncTest, ABodyOrStaticColliderMovedByCodeDirectlyOrThroughAParentIsTeleported) {
    const MoveCase cases[] = {
        {"body moved", true, [](GameObject&, GameObject& i) { i.transform().setPosition(Vec2{4, 3}); }, {4, 3}},
        {"body's parent moved", true, [](GameObject& h, GameObject&) { h.transform().setPosition(Vec2{-2, 1}); }, {-1, 1}},
        {"body's parent turned", true, [](GameObject& h, GameObject&) { h.transform().setRotation(90); }, {0, 1}},
        {"static collider moved", false, [](GameObject& h, GameObject&) { h.transform().setPosition(Vec2{6, 2}); }, {7, 2}},
    };
    physics.setGravity({0, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* holder = world.createObject("holder");
        GameObject* item = ball({1, 0}, 0.25f, c.dynamic, holder);
        world.runFrames(3);  // built, stepped and written back
        c.move(*holder, *item);
        physics.sync();
        // The collider is where the transform now is: a point query there finds it.
        auto found = physics.overlapPoint(c.expected);
        EXPECT_NE(std::find(found.begin(), found.end(), item->GetComponent<Collider2D>()), found.end());
        if (c.dynamic) {
            const Vec2 p = item->GetComponent<Rigidbody2D>()->position();  // the body's own
            EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
            EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
        }
        destroy(holder);
        world.tick();
    }
}

TEST_F(SyncTest, ALayerChangedAfterTheBodiesWereBuiltIsApplied) {
    wall({0, -0.5f}, {10, 1})->setLayer(9);
    GameObject* b = ball({0, 2}, 0.5f);
    physics.setLayerCollision(8, 9, false);
    world.runFrames(5);  // built on the default layer: it falls onto the floor
    b->setLayer(8);
    runSeconds(2);
    EXPECT_LT(b->transform().position().y, -2) << "on layer 8 it falls through the floor";
}

// Every step's write-back moves a falling body's object; a change made to that object (or its
// parent) between two steps must still reach its collider.
TEST_F(SyncTest, AChangeToAFallingBodysObjectBetweenTwoStepsReachesItsCollider) {
    struct Case {
        std::string name;
        std::function<void(GameObject& holder, GameObject& item)> change;
        float restY;  // where the ball's centre comes to rest (the floor's top is at 0)
    };
    const Case cases[] = {
        {"nothing changed", [](GameObject&, GameObject&) {}, 0.5f},
        {"its layer, to one the floor does not meet", [](GameObject&, GameObject& i) { i.setLayer(8); }, -1e9f},
        {"its scale", [](GameObject&, GameObject& i) { i.transform().setLocalScale(2.0f); }, 1.0f},
        {"its parent's scale", [](GameObject& h, GameObject&) { h.transform().setLocalScale(2.0f); }, 1.0f},
    };
    wall({0, -0.5f}, {20, 1})->setLayer(9);
    physics.setLayerCollision(8, 9, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* holder = world.createObject("holder");
        GameObject* item = ball({0, 2}, 0.5f, true, holder);
        world.runFrames(5);
        const Rigidbody2D& rb = *item->GetComponent<Rigidbody2D>();
        ASSERT_TRUE(rb.IsAwake());
        ASSERT_LT(rb.velocity().y, -0.5f) << "falling: each step writes its pose back";
        c.change(*holder, *item);
        runSeconds(3);
        const float y = item->transform().position().y;
        if (c.restY < -1e8f)
            EXPECT_LT(y, -2) << "fell through the floor";
        else
            EXPECT_NEAR(y, c.restY, 0.05f);
        destroy(holder);
        world.tick();
    }
}

TEST_F(SyncTest, ASleepingPileIsNotWrittenBackAndSettlesWhereTheStepLeftIt) {
    container(4, 6);
    std::vector<GameObject*> balls;
    for (int i = 0; i < 12; ++i) balls.push_back(ball({-1.5f + static_cast<float>(i % 4), 0.5f + static_cast<float>(i / 4)}, 0.45f));
    runSeconds(6);
    for (GameObject* g : balls) {
        const Rigidbody2D& rb = *g->GetComponent<Rigidbody2D>();
        ASSERT_FALSE(rb.IsAwake()) << g->name();
        EXPECT_EQ(g->transform().position().x, rb.position().x);
        EXPECT_EQ(g->transform().position().y, rb.position().y);
    }
    std::vector<std::uint32_t> versions;
    for (GameObject* g : balls) versions.push_back(g->transform().poseVersion());
    world.runFrames(30);
    for (std::size_t i = 0; i < balls.size(); ++i)
        EXPECT_EQ(balls[i]->transform().poseVersion(), versions[i]) << "a sleeping body's transform is left alone";
}

}  // namespace
