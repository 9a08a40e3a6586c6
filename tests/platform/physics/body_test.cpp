/*
 * Checks how 2D bodies move, come to rest and stay in line with their objects' transforms. Each
 * test builds a scene from the fixture's ball(), wall() and container(), lets the world's clock
 * run, then reads the transform, the rigidbody or a point query. A step lasts 0.02 s and 60 frames
 * hold 50 of them, so expected positions follow from whole steps. Many queries come right after a
 * change with no step between, so the query itself must bring the change into the simulation.
 */
#include <vector>

#include "physics_fixture.h"

using namespace wex;
using wex::testing::PhysicsTest;

namespace {

using BodyTest = PhysicsTest;

TEST_F(BodyTest, PileOfCirclesSettlesInsideContainer) {
    container(6, 10);
    std::vector<GameObject*> balls;
    // Six columns and ten rows, 0.9 apart, with centres from x = -2.5 to 2.0 and y = 1 to 9.1. The
    // diameter is 0.8, so no two balls overlap at the start and the pile forms by falling.
    for (int i = 0; i < 60; ++i) balls.push_back(ball({-2.5f + 0.9f * static_cast<float>(i % 6), 1 + 0.9f * static_cast<float>(i / 6)}, 0.4f));
    runSeconds(8);
    for (GameObject* b : balls) {
        auto* rb = b->GetComponent<Rigidbody2D>();
        Vec2 p = b->transform().position().xy();
        EXPECT_TRUE(rb->IsSleeping()) << p.x << "," << p.y;
        EXPECT_LT(rb->velocity().length(), 0.05f);
        EXPECT_GT(p.y, 0.35f);
        EXPECT_GT(p.x, -3.0f);
        EXPECT_LT(p.x, 3.0f);
        // The transform carries the body's pose.
        EXPECT_EQ(p, rb->position());
    }
}

TEST_F(BodyTest, FixedStepFollowsTheFrameClock) {
    int steps = 0;
    physics.addStepCallback("count", [&](float dt) {
        EXPECT_FLOAT_EQ(dt, 0.02f);
        ++steps;
    });
    // 50 steps of 0.02 s make one second, so a frame is shorter than a step and some frames run
    // none.
    world.runFrames(60);
    EXPECT_EQ(steps, 50);
    // A long stall is not caught up in full.
    world.tickMeasured(2'000'000);
    EXPECT_EQ(steps, 50 + PhysicsWorld::kMaxStepsPerFrame);
}

TEST_F(BodyTest, GravityChangeWakesSleepingPile) {
    container(4, 10);
    std::vector<Rigidbody2D*> rbs;
    for (int i = 0; i < 12; ++i) rbs.push_back(ball({-1.5f + static_cast<float>(i % 4), 1 + static_cast<float>(i / 4)}, 0.45f)->GetComponent<Rigidbody2D>());
    runSeconds(6);
    for (auto* rb : rbs) ASSERT_TRUE(rb->IsSleeping());
    float y0 = rbs[0]->position().y;

    physics.setGravity({0, 5});
    EXPECT_EQ(physics.gravity(), Vec2(0, 5));
    // Box2D does not move a sleeping body, so new gravity has no effect on a resting pile unless
    // the bodies are woken. They are checked before any step runs.
    for (auto* rb : rbs) EXPECT_TRUE(rb->IsAwake());
    // Starting from rest, 0.5 * 5 * 0.2 * 0.2 gives about 0.1 units of rise, twice what the check
    // asks for.
    runSeconds(0.2);
    EXPECT_GT(rbs[0]->position().y, y0 + 0.05f);

    physics.setGravity({0, 0});
    for (auto* rb : rbs) EXPECT_TRUE(rb->IsAwake());
    physics.setGravity(PhysicsWorld::kDefaultGravity);
    runSeconds(6);
    for (auto* rb : rbs) EXPECT_TRUE(rb->IsSleeping());
}

TEST_F(BodyTest, TransformMovedByCodeTeleportsBody) {
    GameObject* b = ball({0, 0});
    auto* rb = b->GetComponent<Rigidbody2D>();
    physics.setGravity({0, 0});
    rb->setVelocity({1, 0});
    world.runFrames(6);  // five steps
    EXPECT_NEAR(b->transform().position().x, 0.1f, 1e-4f);
    b->transform().setPosition(Vec2{5, 5});
    EXPECT_EQ(physics.overlapPoint({5, 5}).size(), 1u);
    world.runFrames(2);  // one step
    // The velocity outlives the teleport: one step adds 1 * 0.02 to x = 5. A body left at its old
    // place would be near 0.12.
    EXPECT_NEAR(rb->position().x, 5.02f, 1e-4f);
    EXPECT_NEAR(rb->position().y, 5.0f, 1e-4f);
}

TEST_F(BodyTest, KinematicAndStaticBodiesIgnoreGravity) {
    GameObject* k = ball({0, 0});
    k->GetComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    k->GetComponent<Rigidbody2D>()->setVelocity({0, 1});
    GameObject* s = ball({5, 0});
    s->GetComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Static);
    GameObject* floating = ball({10, 0});
    floating->GetComponent<Rigidbody2D>()->setGravityScale(0);
    runSeconds(1);
    // A kinematic body still follows its velocity, so it covers 1 unit in the second. The
    // tolerance of 0.03 leaves room for one step of 0.02 more or less.
    EXPECT_NEAR(k->transform().position().y, 1.0f, 0.03f);
    EXPECT_EQ(s->transform().position().y, 0.0f);
    EXPECT_EQ(floating->transform().position().y, 0.0f);
}

TEST_F(BodyTest, ImpulseChangesVelocityByMass) {
    physics.setGravity({0, 0});
    auto* rb = ball({0, 0})->GetComponent<Rigidbody2D>();
    rb->setMass(2);
    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-4f);
    rb->setFreezeRotation(true);
    rb->setAngularVelocity(90);
    world.runFrames(2);
    EXPECT_EQ(rb->angularVelocity(), 0.0f);
}

// Rebuilding a body's fixtures resets Box2D's mass to their density's; the body's own mass must
// come back before the next step or query, whichever change rebuilt them.
TEST_F(BodyTest, MassHoldsThroughEveryFixtureRebuild) {
    struct Case {
        const char* change;
        void (*apply)(GameObject&);
    };
    const Case cases[] = {
        {"radius", [](GameObject& b) { b.GetComponent<CircleCollider2D>()->setRadius(0.9f); }},
        {"collider off and on",
         [](GameObject& b) {
             b.GetComponent<CircleCollider2D>()->setEnabled(false);
             b.GetComponent<CircleCollider2D>()->setEnabled(true);
         }},
        {"second collider", [](GameObject& b) { b.AddComponent<BoxCollider2D>().setSize({2, 2}); }},
    };
    physics.setGravity({0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        GameObject* b = ball({0, 0});
        auto* rb = b->GetComponent<Rigidbody2D>();
        rb->setMass(2);
        world.runFrames(1);
        c.apply(*b);
        // A query flushes the rebuild, then the step's flush finds nothing left to do.
        physics.overlapPoint({0, 0});
        world.runFrames(1);
        rb->AddForce({4, 0}, ForceMode2D::Impulse);
        EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-4f);
        // The next case puts its ball at the same spot, so this one has to go first; the frame
        // below lets the destruction finish.
        world.destroy(b);
        world.runFrames(1);
    }
}

TEST_F(BodyTest, RadiusAndOffsetChangesTakeEffect) {
    GameObject* b = ball({0, 0}, 0.3f, false);
    auto& circle = *b->GetComponent<CircleCollider2D>();
    EXPECT_TRUE(physics.overlapPoint({0.5f, 0}).empty());
    circle.setRadius(0.74f);
    EXPECT_EQ(physics.overlapPoint({0.5f, 0}).size(), 1u);
    // The circle now covers y = -0.71 to 0.77 instead of -0.74 to 0.74. Both points below change
    // sides, so even a shift this small has to reach the shape.
    circle.setOffset({0, 0.03f});
    EXPECT_TRUE(physics.overlapPoint({0, -0.72f}).empty());
    EXPECT_EQ(physics.overlapPoint({0, 0.76f}).size(), 1u);
    EXPECT_TRUE(circle.OverlapPoint({0, 0.76f}));
}

TEST_F(BodyTest, ScaleChangeResizesColliders) {
    GameObject* parent = world.createObject("board");
    GameObject* b = ball({2, 0}, 0.5f, true, parent);
    b->GetComponent<Rigidbody2D>()->setGravityScale(0);
    GameObject* box = wall({-3, 0}, {1, 1});
    EXPECT_TRUE(physics.overlapPoint({2.9f, 0}).empty());
    parent->transform().setLocalScale(2.0f);  // the ball now sits at x = 4 with radius 1
    EXPECT_EQ(physics.overlapPoint({4.9f, 0}).size(), 1u);
    EXPECT_TRUE(physics.overlapPoint({2.9f, 0}).empty());
    // Only x is stretched: the box spans x = -4.5 to -1.5 and keeps y = -0.5 to 0.5, so the first
    // point is inside and the second is above it.
    box->transform().setLocalScale(Vec3{3, 1, 1});
    EXPECT_EQ(physics.overlapPoint({-1.6f, 0.4f}).size(), 1u);
    EXPECT_TRUE(physics.overlapPoint({-3, 0.6f}).empty());
}

TEST_F(BodyTest, DeactivatedBallLeavesSimulationAndComesBack) {
    container(4, 10);
    GameObject* b = ball({0, 3}, 0.5f);
    auto* rb = b->GetComponent<Rigidbody2D>();
    world.runFrames(3);
    b->SetActive(false);
    EXPECT_TRUE(physics.overlapPoint({0, b->transform().position().y}).empty());
    Vec2 frozen = b->transform().position().xy();
    runSeconds(1);
    EXPECT_EQ(b->transform().position().xy(), frozen);
    // Reused from the pool at a new place: it starts there and falls again.
    b->transform().setPosition(Vec2{1, 5});
    b->SetActive(true);
    EXPECT_EQ(physics.overlapPoint({1, 5}).size(), 1u);
    // Clears any speed left from the first fall, so the second one starts from rest.
    rb->setVelocity({});
    runSeconds(0.5);
    EXPECT_LT(b->transform().position().y, 4.5f);
    EXPECT_NEAR(b->transform().position().x, 1.0f, 1e-3f);
    runSeconds(4);
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.05f);
}

TEST_F(BodyTest, ChildColliderMovesWithParentBody) {
    GameObject* root = world.createObject("piece");
    root->AddComponent<Rigidbody2D>().setGravityScale(0);
    GameObject* child = world.createObject("part", root);
    child->transform().setLocalPosition(Vec2{1, 0});
    child->AddComponent<CircleCollider2D>().setRadius(0.25f);
    auto hits = physics.overlapPoint({1, 0});
    ASSERT_EQ(hits.size(), 1u);
    // The child has no rigidbody of its own, so its collider belongs to the parent's and moves
    // with it.
    EXPECT_EQ(hits[0]->attachedRigidbody(), root->GetComponent<Rigidbody2D>());
    root->GetComponent<Rigidbody2D>()->setVelocity({0, 1});
    runSeconds(1);
    EXPECT_EQ(physics.overlapPoint({1, 1}).size(), 1u);
    EXPECT_TRUE(physics.overlapPoint({1, 0}).empty());
}

TEST_F(BodyTest, DegenerateShapesAreSkippedNotFatal) {
    GameObject* go = world.createObject("tornado");
    go->transform().setLocalScale(0.0f);
    go->AddComponent<BoxCollider2D>();
    go->AddComponent<Rigidbody2D>();
    auto& poly = go->AddComponent<PolygonCollider2D>();
    // Three points on one line enclose no area, so this polygon is unusable at any scale, while
    // the box is unusable only as long as the scale is 0.
    poly.setPoints({{0, 0}, {1, 0}, {2, 0}});
    world.tick();
    EXPECT_TRUE(physics.overlapPoint({0, 0}).empty());
    go->transform().setLocalScale(1.0f);
    EXPECT_EQ(physics.overlapPoint({0.2f, 0.2f}).size(), 1u);
}

TEST_F(BodyTest, ConcavePolygonAndEdgeChain) {
    GameObject* l = world.createObject("L");
    // Box2D polygons are convex, so this outline cannot be a single fixture. A query still has to
    // report the collider once, and the notch at the upper right must stay empty.
    l->AddComponent<PolygonCollider2D>().setPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_EQ(physics.overlapPoint({0.5f, 1.5f}).size(), 1u);
    EXPECT_EQ(physics.overlapPoint({1.5f, 0.5f}).size(), 1u);
    EXPECT_TRUE(physics.overlapPoint({1.5f, 1.5f}).empty());

    GameObject* terrain = world.createObject("DX");
    terrain->AddComponent<EdgeCollider2D>().setPoints({{-10, -5}, {0, -6}, {10, -5}});
    GameObject* b = ball({0, -3}, 0.5f);
    runSeconds(3);
    // The ball lies in the valley at (0, -6), touching both slopes. Its centre is 0.5 *
    // sqrt(1.01), about 0.5025, above the lowest point.
    EXPECT_NEAR(b->transform().position().y, -5.5f, 0.05f);
}

}  // namespace

namespace {

TEST_F(PhysicsTest, RemovingTheBodyLeavesAStaticCollider) {
    GameObject* b = ball({0, 0});
    world.runFrames(3);
    destroy(b->GetComponent<Rigidbody2D>());
    world.tick();  // the body goes at the end of this frame
    float y = b->transform().position().y;
    // The collider outlives its body and stays where the fall had brought it, now as static
    // geometry.
    EXPECT_EQ(physics.overlapPoint({0, y}).size(), 1u);
    runSeconds(1);
    EXPECT_EQ(b->transform().position().y, y);
    EXPECT_EQ(physics.overlapPoint({0, y})[0]->attachedRigidbody(), nullptr);
}

}  // namespace
