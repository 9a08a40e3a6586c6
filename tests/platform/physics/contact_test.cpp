/*
 * Checks which contact callbacks arrive, in what order and after which step, and what a callback
 * may do to the world. named() puts a Listener on an object and points it at the log shared by the
 * whole test. The physics world calls the listeners; on an enter they write a line through note()
 * and then may destroy or spawn objects in react(). After running the clock, tests compare the log
 * or look for survivors with overlap queries.
 */
#include <string>
#include <vector>

#include "physics_fixture.h"

using namespace wex;
using wex::testing::PhysicsTest;

namespace {

struct Log {
    std::vector<std::string> lines;
    std::int64_t stepOfFirst = -1;
};

class Listener : public Component, public ContactListener {
    WEX_COMPONENT(Listener)
public:
    // Has to be set before the first contact, because note() uses it unchecked; named() does so.
    Log* log = nullptr;
    std::string id;
    bool destroySelfOnEnter = false;
    bool destroyOtherOnEnter = false;
    bool spawnOnEnter = false;

    void OnCollisionEnter2D(const Collision2D& c) override {
        note("enter " + c.collider->gameObject().name());
        // Each side gets its own view of the contact: collider is the other object's,
        // otherCollider the listener's own.
        EXPECT_EQ(&c.otherCollider->gameObject(), &gameObject());
        react(c.collider->gameObject());
    }
    void OnCollisionExit2D(const Collision2D& c) override { note("exit " + c.collider->gameObject().name()); }
    void OnTriggerEnter2D(Collider2D& other) override {
        note("tenter " + other.gameObject().name());
        react(other.gameObject());
    }
    // Counted and not logged, so a whole log can be compared without knowing how many steps an
    // overlap lasts.
    void OnTriggerStay2D(Collider2D&) override { ++stays; }
    void OnTriggerExit2D(Collider2D& other) override { note("texit " + other.gameObject().name()); }
    int stays = 0;

protected:
    bool wantsUpdate() const override { return false; }

private:
    void note(const std::string& what) {
        if (log->stepOfFirst < 0) log->stepOfFirst = PhysicsWorld::of(world()).stepCount();
        log->lines.push_back(id + ": " + what);
    }
    void react(GameObject& other) {
        // The code below still uses this component after it has asked for its own destruction, so
        // destroy() must not take effect until later.
        if (destroySelfOnEnter) destroy(&gameObject());
        if (destroyOtherOnEnter) destroy(&other);
        if (spawnOnEnter) {
            GameObject* extra = world().createObject("spawned");
            extra->transform().setPosition(Vec2{20, 0});
            extra->AddComponent<Rigidbody2D>();
            extra->AddComponent<CircleCollider2D>();
        }
    }
};

class ContactTest : public PhysicsTest {
protected:
    GameObject* named(GameObject* go, const char* name, const char* id = nullptr) {
        go->setName(name);
        auto& l = go->AddComponent<Listener>();
        l.log = &log;
        l.id = id ? id : name;
        return go;
    }
    Log log;
};

TEST_F(ContactTest, CollisionCallbacksArriveAfterTheStepOnBothSides) {
    GameObject* floor = named(wall({0, -0.5f}, {10, 1}), "floor");
    GameObject* b = named(ball({0, 0.6f}, 0.5f), "ball");
    std::int64_t stepsAtCallback = -1;
    physics.addStepCallback("probe", [&](float) {
        // Nothing is delivered before the step that finds the contact has finished.
        if (log.lines.empty()) stepsAtCallback = physics.stepCount();
    });
    runSeconds(1);
    ASSERT_GE(log.lines.size(), 2u);
    // The floor was created first, so it hears first.
    EXPECT_EQ(log.lines[0], "floor: enter ball");
    EXPECT_EQ(log.lines[1], "ball: enter floor");
    // The probe runs inside a step, before that step is counted, and stops updating once a line is
    // logged. It therefore holds one less than the count the first callback sees.
    EXPECT_EQ(log.stepOfFirst, stepsAtCallback + 1);
    b->transform().setPosition(Vec2{0, 5});
    runSeconds(0.1);
    EXPECT_EQ(log.lines[2], "floor: exit ball");
    EXPECT_EQ(log.lines[3], "ball: exit floor");
    (void)floor;
}

TEST_F(ContactTest, TriggerEnterStayExit) {
    GameObject* zone = named(wall({0, 0}, {2, 2}), "zone");
    zone->GetComponent<BoxCollider2D>()->setIsTrigger(true);
    physics.setGravity({0, 0});
    GameObject* b = named(ball({-3, 0}, 0.25f), "ball");
    b->GetComponent<Rigidbody2D>()->setVelocity({5, 0});
    runSeconds(2);
    // Comparing the whole log proves one enter and one exit per side, with no repeats while the
    // ball is inside.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"zone: tenter ball", "ball: tenter zone", "zone: texit ball", "ball: texit zone"}));
    int stays = zone->GetComponent<Listener>()->stays;
    // Through 2.5 units at 5 per second: about 0.5 s of steps.
    EXPECT_GE(stays, 23);
    // 25 steps of 0.02 s, give or take two for where the edges fall between steps.
    EXPECT_LE(stays, 27);
    // Triggers do not stop the ball.
    EXPECT_NEAR(b->GetComponent<Rigidbody2D>()->velocity().x, 5.0f, 1e-4f);
}

TEST_F(ContactTest, DeactivatedColliderLeavesTrigger) {
    GameObject* hive = named(wall({0, 0}, {2, 2}), "hive");
    hive->GetComponent<BoxCollider2D>()->setIsTrigger(true);
    physics.setGravity({0, 0});
    GameObject* b = named(ball({0, 0}, 0.25f), "ball");
    runSeconds(0.1);
    b->SetActive(false);  // back into the pool
    runSeconds(0.1);
    // The inactive ball hears nothing, so only the hive logs the exit.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"hive: tenter ball", "ball: tenter hive", "hive: texit ball"}));
}

TEST_F(ContactTest, BallMayDestroyItselfInsideItsOwnCallback) {
    named(wall({0, -0.5f}, {10, 1}), "floor");
    std::vector<GameObject*> balls;
    for (int i = 0; i < 10; ++i) {
        // Spaced one unit apart with radius 0.5, neighbours just touch. A ball's first contact may
        // be a neighbour or the floor, and either one makes it destroy itself.
        GameObject* b = named(ball({-4.5f + static_cast<float>(i), 0.6f}, 0.5f), "ball");
        b->GetComponent<Listener>()->destroySelfOnEnter = true;
        balls.push_back(b);
    }
    // The raw pointers in balls dangle after the destruction; a Ref can still be asked and turns
    // false.
    Ref<GameObject> first(balls[0]);
    runSeconds(1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(physics.overlapBox({0, 0.5f}, {10, 1}, 0).size() == 1u);  // only the floor is left
    runSeconds(1);
}

TEST_F(ContactTest, CallbackMayDestroyTheOtherObjectAndSpawnBodies) {
    GameObject* floor = named(wall({0, -0.5f}, {10, 1}), "floor");
    floor->GetComponent<Listener>()->destroyOtherOnEnter = true;
    floor->GetComponent<Listener>()->spawnOnEnter = true;
    GameObject* a = named(ball({0, 0.6f}, 0.5f), "a");
    GameObject* b = named(ball({2, 0.6f}, 0.5f), "b");
    Ref<GameObject> ra(a), rb(b);
    runSeconds(1);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    // Each contact spawned a ball far away; they fall freely.
    auto spawned = physics.overlapBox({20, -5}, {4, 20}, 0);
    EXPECT_EQ(spawned.size(), 2u);
    runSeconds(0.5);
}

TEST_F(ContactTest, LayerMatrixDecidesWhatCollides) {
    wall({0, -0.5f}, {10, 1})->setLayer(9);
    GameObject* ghost = ball({0, 1}, 0.5f);
    ghost->setLayer(8);
    GameObject* solid = ball({3, 1}, 0.5f);
    physics.setLayerCollision(8, 9, false);
    // Set as (8, 9) and read as (9, 8): the pair has no order.
    EXPECT_FALSE(physics.layersCollide(9, 8));
    EXPECT_TRUE(physics.layersCollide(8, 8));
    runSeconds(1);
    EXPECT_LT(ghost->transform().position().y, -1.0f);
    EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.05f);
    // Switching the pair back on makes them collide again.
    physics.setLayerCollision(8, 9, true);
    // The ghost has dropped below the floor by now, so it is put back above it and its speed is
    // cleared.
    ghost->transform().setPosition(Vec2{0, 2});
    ghost->GetComponent<Rigidbody2D>()->setVelocity({});
    runSeconds(1);
    EXPECT_NEAR(ghost->transform().position().y, 0.5f, 0.05f);
}

}  // namespace
