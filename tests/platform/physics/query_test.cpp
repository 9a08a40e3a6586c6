/*
 * Compares overlap queries and raycasts with answers worked out by plain geometry. The overlap
 * tests on the grid send a fixed set of probes through a query and hand expectMatches() a function
 * giving each ball's distance from the query's outline; its sign decides whether the ball belongs
 * in the result. The remaining tests use small scenes to check filters, ray length, the nearest
 * hit, and that a query sees changes made since the last step.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "physics_fixture.h"

using namespace wex;
using wex::testing::PhysicsTest;

namespace {

constexpr float kR = 0.37f;
constexpr float kMargin = 1e-3f;  // balls this close to a query's outline are left out of the comparison

Vec2 rotate(Vec2 v, float degrees) {
    float a = degrees * mathf::kDeg2Rad, c = std::cos(a), s = std::sin(a);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

float distToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    // A segment of zero length counts as the point a. The capsule test relies on this when its
    // axis shrinks to nothing.
    float t = ab.sqrLength() > 0 ? std::clamp(Vec2::dot(p - a, ab) / ab.sqrLength(), 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).length();
}

// Distance from p to a box (0 inside).
float distToBox(Vec2 p, Vec2 c, Vec2 size, float degrees) {
    // Turning the point back by the box's angle lets the rest treat the box as upright. For a 2 x
    // 1 box and q = (2, 0), dx is 2 - 1 = 1 and dy is 0, so the distance is 1.
    Vec2 q = rotate(p - c, -degrees);
    float dx = std::max(std::fabs(q.x) - size.x / 2, 0.0f), dy = std::max(std::fabs(q.y) - size.y / 2, 0.0f);
    return std::sqrt(dx * dx + dy * dy);
}

// A grid of static balls, 9 x 9, one unit apart, radius kR.
class GridQueryTest : public PhysicsTest {
protected:
    // Filled row by row, so balls[j * 9 + i] sits at (i, j): index 40 is (4, 4) and 41 is (5, 4).
    // Tests below depend on these indices.
    void SetUp() override {
        for (int j = 0; j < 9; ++j)
            for (int i = 0; i < 9; ++i) balls.push_back(ball({static_cast<float>(i), static_cast<float>(j)}, kR, false));
    }
    // Signed clearance of a ball centre: negative inside reach, positive outside.
    using Clearance = std::function<float(Vec2)>;
    void expectMatches(const std::vector<Collider2D*>& got, const Clearance& clearance) {
        std::vector<Collider2D*> expected, gotSure;
        for (GameObject* b : balls) {
            float c = clearance(b->transform().position().xy());
            if (std::fabs(c) < kMargin) continue;
            auto* col = b->GetComponent<CircleCollider2D>();
            if (c < 0) expected.push_back(col);
            if (std::find(got.begin(), got.end(), col) != got.end()) gotSure.push_back(col);
        }
        // Both lists are filled in the order of balls, so this line compares membership; the id
        // check below covers the order of got itself.
        EXPECT_EQ(gotSure, expected);  // same set, same (creation) order
        EXPECT_TRUE(std::is_sorted(got.begin(), got.end(),
                                   [](Collider2D* a, Collider2D* b) { return a->colliderId() < b->colliderId(); }));
    }
    std::vector<GameObject*> balls;
};

struct Probe {
    Vec2 at;
    // Each query reads these its own way: a circle takes a as its radius, a box is 2a x b, a
    // capsule a x b.
    float a, b;  // radius, or size
    float angle;
};

std::vector<Probe> probes() {
    std::vector<Probe> out;
    std::uint32_t s = 12345;
    auto next = [&] { return (s = s * 1664525u + 1013904223u) / 4294967296.0f; };
    // Braces evaluate from left to right, so the fixed seed gives the same probes on each run. As
    // arguments of an ordinary function call, the next() calls could run in another order.
    for (int i = 0; i < 40; ++i) out.push_back({{next() * 8, next() * 8}, 0.05f + next() * 2.5f, 0.05f + next() * 3, next() * 180});
    out.push_back({{4, 4}, 0.63f, 1.26f, 0});  // reaches the four neighbours' outlines exactly: margin cases
    // Lies in the gap between four balls: the nearest centres are 0.707 away and a circle of 0.3
    // reaches only 0.67, so the result is empty.
    out.push_back({{4.5f, 4.5f}, 0.3f, 0.3f, 45});
    return out;
}

TEST_F(GridQueryTest, CircleOverlapMatchesGeometry) {
    for (const Probe& p : probes()) {
        SCOPED_TRACE(::testing::Message() << p.at.x << "," << p.at.y << " r " << p.a);
        expectMatches(physics.overlapCircle(p.at, p.a), [&](Vec2 c) { return Vec2::distance(c, p.at) - (p.a + kR); });
    }
}

TEST_F(GridQueryTest, BoxOverlapMatchesGeometry) {
    for (const Probe& p : probes()) {
        Vec2 size{p.a * 2, p.b};
        SCOPED_TRACE(::testing::Message() << p.at.x << "," << p.at.y << " size " << size.x << "x" << size.y << " @" << p.angle);
        expectMatches(physics.overlapBox(p.at, size, p.angle), [&](Vec2 c) { return distToBox(c, p.at, size, p.angle) - kR; });
    }
}

TEST_F(GridQueryTest, CapsuleOverlapMatchesGeometry) {
    for (auto dir : {CapsuleDirection2D::Vertical, CapsuleDirection2D::Horizontal}) {
        for (const Probe& p : probes()) {
            Vec2 size{p.a, p.b};
            bool vertical = dir == CapsuleDirection2D::Vertical;
            float r = (vertical ? size.x : size.y) / 2;
            // A capsule shorter than it is wide has no straight part: upright at 2 x 1, r is 1 and
            // 0.5 - 1 is raised to 0, leaving a circle of radius 1.
            float half = std::max(0.0f, (vertical ? size.y : size.x) / 2 - r);
            Vec2 axis = rotate(vertical ? Vec2{0, half} : Vec2{half, 0}, p.angle);
            SCOPED_TRACE(::testing::Message() << p.at.x << "," << p.at.y << " size " << size.x << "x" << size.y);
            expectMatches(physics.overlapCapsule(p.at, size, dir, p.angle),
                          [&](Vec2 c) { return distToSegment(c, p.at - axis, p.at + axis) - (r + kR); });
        }
    }
}

TEST_F(GridQueryTest, PointRaycastPicksBallUnderPoint) {
    for (const Probe& p : probes()) {
        // A ray with no direction acts as a point test, so a hit has distance 0.
        RaycastHit2D hit = physics.raycast(p.at, {0, 0}, 10);
        // Probes lie between 0 and 8, so rounding gives the centre of a ball that exists.
        Vec2 nearest{std::round(p.at.x), std::round(p.at.y)};
        float clearance = Vec2::distance(nearest, p.at) - kR;
        if (std::fabs(clearance) < kMargin) continue;
        if (clearance < 0) {
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit.transform()->position().xy(), nearest);
            EXPECT_EQ(hit.distance, 0.0f);
        } else {
            EXPECT_FALSE(hit);
        }
    }
}

TEST_F(GridQueryTest, LayerMaskAndTriggerFlagFilter) {
    balls[40]->setLayer(8);  // the centre ball (4, 4)
    balls[41]->GetComponent<CircleCollider2D>()->setIsTrigger(true);
    auto all = physics.overlapCircle({4.5f, 4}, 0.2f, {kAllLayers, true});
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(physics.overlapCircle({4.5f, 4}, 0.2f, {layerBit(8), true}).size(), 1u);
    // The mask removes ball 40 and the false flag removes the trigger, ball 41.
    EXPECT_EQ(physics.overlapCircle({4.5f, 4}, 0.2f, {~layerBit(8), false}).size(), 0u);
    EXPECT_FALSE(physics.raycast({4, 4}, {}, 10, {~layerBit(8), true}));
    balls[40]->setLayer(kIgnoreRaycastLayer);
    EXPECT_EQ(physics.overlapCircle({4.5f, 4}, 0.2f).size(), 1u);  // the default mask skips it
}

TEST_F(GridQueryTest, InactiveAndDisabledCollidersAreNotSeen) {
    balls[40]->SetActive(false);
    EXPECT_FALSE(physics.raycast({4, 4}, {}, 10));
    balls[40]->SetActive(true);
    EXPECT_TRUE(physics.raycast({4, 4}, {}, 10));
    balls[40]->GetComponent<CircleCollider2D>()->setEnabled(false);
    EXPECT_FALSE(physics.raycast({4, 4}, {}, 10));
}

TEST_F(PhysicsTest, RayCastReturnsFirstHitWithinLength) {
    int terrain = 8;
    physics.setLayerName(terrain, "Terrain");
    GameObject* w = wall({5, 0}, {1, 10});
    w->setLayer(terrain);
    ball({2, 0}, 0.5f, false);
    // The ball at x = 2 is in the way but not on the Terrain layer, so the ray passes it and meets
    // the wall's face at 5 - 0.5 = 4.5.
    RaycastHit2D hit = physics.raycast({0, 0}, {1, 0}, 100, {physics.layerMask({"Terrain"}), true});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->gameObject(), w);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    RaycastHit2D nearest = physics.raycast({0, 0}, {1, 0}, 100);
    ASSERT_TRUE(nearest);
    EXPECT_NEAR(nearest.point.x, 1.5f, 1e-4f);
    EXPECT_FALSE(physics.raycast({0, 0}, {1, 0}, 1.4f));
    EXPECT_FALSE(physics.raycast({0, 0}, {-1, 0}, 100));
}

TEST_F(PhysicsTest, QueriesSeeObjectsCreatedAndMovedThisFrame) {
    GameObject* b = ball({0, 0});
    EXPECT_EQ(physics.overlapCircle({0, 0}, 0.1f).size(), 1u);
    b->transform().setPosition(Vec2{3, 0});
    EXPECT_TRUE(physics.overlapCircle({0, 0}, 0.1f).empty());
    EXPECT_EQ(physics.overlapCircle({3, 0}, 0.1f).size(), 1u);
    destroy(b);
    world.tick();
    EXPECT_TRUE(physics.overlapCircle({3, 0}, 0.1f).empty());
}

TEST_F(PhysicsTest, HorizontalCapsuleTallerThanWideIsCircle) {
    ball({0, 1.9f}, 0.05f, false);
    ball({1.9f, 0}, 0.05f, false);
    ball({1.6f, 1.6f}, 0.05f, false);  // outside a circle of radius 2, inside a 3.5 x 4 box
    // Width 3.5 is less than height 4, so the shape is a circle of radius 2. The third ball's
    // centre is about 2.26 away, too far for its radius of 0.05.
    auto hits = physics.overlapCapsule({0, 0}, {3.5f, 4}, CapsuleDirection2D::Horizontal, 0);
    EXPECT_EQ(hits.size(), 2u);
}

}  // namespace

// Queries in a row skip the sync while nothing moves; any placement change in between is seen.
TEST_F(PhysicsTest, QueriesSeeEveryPlacementChangeBetweenThem) {
    GameObject* parent = world.createObject("parent");
    GameObject* b = ball({0, 0}, 0.5f, false, parent);
    auto hits = [&](Vec2 at) { return physics.overlapPoint(at).size(); };
    EXPECT_EQ(hits({0, 0}), 1u);
    EXPECT_EQ(hits({0, 0}), 1u);
    b->transform().setPosition(Vec2{3, 0});
    EXPECT_EQ(hits({0, 0}), 0u);
    EXPECT_EQ(hits({3, 0}), 1u);
    parent->transform().setLocalPosition(Vec2{0, 2});  // a parent's move carries the ball
    EXPECT_EQ(hits({3, 0}), 0u);
    EXPECT_EQ(hits({3, 2}), 1u);
    // A layer change moves nothing, yet the next query has to notice it.
    b->setLayer(2);  // "Ignore Raycast": left out by the default filter
    EXPECT_EQ(hits({3, 2}), 0u);
}
