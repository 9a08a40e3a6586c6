/*
 * Tests path curves on their own, then runs path and shake tweens on the fixture's object. Curves
 * are sampled by fraction of their length, while tweens are advanced frame by frame and the
 * transform is read after each step or at the end. Shakes are judged by their limits, their return
 * to the start value and their repeatability, so no exact swing is written down here.
 */
#include <vector>

#include "platform/tween/path_curve.h"
#include "tween_fixture.h"

using namespace wex;
using namespace wex::testing;

namespace {

// Finds the nearest segment by projecting p onto each one. For a segment from (0,0,0) to (10,0,0)
// and p = (4,3,0), t is 40 / 100 = 0.4 and the distance is 3. Clamping t keeps the nearest point
// within the segment, and a segment of no length uses its first end to avoid dividing by zero.
// Fewer than two samples give 1e9.
float distanceToPolyline(Vec3 p, const std::vector<Vec3>& samples) {
    float best = 1e9f;
    for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
        Vec3 a = samples[i], b = samples[i + 1];
        Vec3 ab = b - a;
        float len2 = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
        float t =
            len2 > 0 ? std::clamp(((p - a).x * ab.x + (p - a).y * ab.y + (p - a).z * ab.z) / len2, 0.0f, 1.0f)
                     : 0;
        best = std::min(best, Vec3::distance(p, a + ab * t));
    }
    return best;
}

TEST(PathCurveTest, PassesThroughEveryPointAtItsFraction) {
    for (PathType type : {PathType::CatmullRom, PathType::Linear}) {
        // The repeated point makes a stretch of no length, so neighbouring fractions may be equal
        // and the check below is for not falling.
        std::vector<Vec3> pts{{0, 0, 0}, {2, 3, 0}, {5, 3, 1}, {6, -1, 0}, {6, -1, 0}, {0, -4, 0}};
        PathCurve curve(pts, type);
        float last = -1;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            float f = curve.fractionAt(i);
            EXPECT_GE(f, last);
            last = f;
            Vec3 p = curve.pointAt(f);
            EXPECT_LT(Vec3::distance(p, pts[i]), 1e-4f) << "point " << i;
        }
        EXPECT_EQ(curve.pointAt(0), pts.front());
        EXPECT_EQ(curve.pointAt(1), pts.back());
    }
}

TEST(PathCurveTest, WalksAtEvenSpeed) {
    PathCurve curve({{0, 0, 0}, {1, 0, 0}, {1, 9, 0}}, PathType::Linear);
    EXPECT_FLOAT_EQ(curve.length(), 10);
    // The legs are 1 and 9 long, so a tenth of the way is the corner. At 0.55 the point has gone
    // 5.5 units: 1 along x and 4.5 along y. Sharing time evenly between the legs would fail both
    // checks.
    EXPECT_LT(Vec3::distance(curve.pointAt(0.1f), Vec3{1, 0, 0}), 1e-5f);
    EXPECT_LT(Vec3::distance(curve.pointAt(0.55f), Vec3{1, 4.5f, 0}), 1e-5f);
}

TEST(PathCurveTest, DegenerateCurvesStayPut) {
    PathCurve single({{3, 4, 0}}, PathType::CatmullRom);
    EXPECT_EQ(single.pointAt(0.5f), (Vec3{3, 4, 0}));
    PathCurve still({{3, 4, 0}, {3, 4, 0}}, PathType::CatmullRom);
    EXPECT_EQ(still.pointAt(0.5f), (Vec3{3, 4, 0}));
}

class PathTweenTest : public TweenTest {};

TEST_F(PathTweenTest, WorldPathStartsWhereTheObjectStandsAndPassesItsWaypoints) {
    tr.setPosition(Vec3{-2, 0, 0});
    const std::vector<Vec3> waypoints{{0, 3, 0}, {2, 0, 0}, {4, 3, 0}};
    tween::path(tr, waypoints, 2.0f).setEase(Ease::Linear);
    std::vector<Vec3> trail{tr.position()};
    // 120 frames are the full 2 s of the tween.
    for (int f = 0; f < 120; ++f) {
        world.tick();
        trail.push_back(tr.position());
    }
    EXPECT_EQ(tr.position(), waypoints.back());
    EXPECT_LT(Vec3::distance(trail[1], Vec3{-2, 0, 0}), 0.2f) << "begins at the object's own place";
    // A waypoint usually falls between two frames, so it is measured against the lines joining the
    // recorded positions.
    for (const Vec3& w : waypoints) EXPECT_LT(distanceToPolyline(w, trail), 0.01f);
}

TEST_F(PathTweenTest, LocalPathUsesLocalPositionsUnderAMovedParent) {
    GameObject* parent = makeObject("parent");
    parent->transform().setPosition(Vec3{100, 100, 0});
    GameObject* child = world.createObject("child", parent);
    tween::localPath(child->transform(), {{1, 0, 0}, {1, 1, 0}}, 0.5f);
    runSeconds(0.5);
    // Writing the waypoints as world positions would leave the child at (-99, -99, 0) under this
    // parent.
    EXPECT_EQ(child->transform().localPosition(), (Vec3{1, 1, 0}));
    EXPECT_EQ(child->transform().position(), (Vec3{101, 101, 0}));
}

TEST_F(PathTweenTest, RelativePathOffsetsFromTheStart) {
    tr.setLocalPosition(Vec3{5, 5, 0});
    tween::localPath(tr, {{1, 0, 0}, {1, 1, 0}}, 0.5f).setRelative();
    runSeconds(0.5);
    // Each waypoint is an offset from the start, not from the waypoint before it: 5 + 1 on both
    // axes. Adding them up would end at (7, 6, 0).
    EXPECT_EQ(tr.localPosition(), (Vec3{6, 6, 0}));
}

class ShakeTest : public TweenTest {};

TEST_F(ShakeTest, FadingShakeReturnsToTheStartAndStaysWithinItsStrength) {
    tr.setLocalPosition(Vec3{0.5f, -0.25f, -10});
    const Vec3 start = tr.localPosition();
    tween::shakePosition(tr, 0.5f, Vec3{0.15f, 0.15f, 0}, 10, 90, true);
    float largest = 0;
    bool moved = false;
    for (int f = 0; f < 30; ++f) {
        world.tick();
        Vec3 off = tr.localPosition() - start;
        EXPECT_LE(std::fabs(off.x), 0.15f + 1e-5f);
        EXPECT_LE(std::fabs(off.y), 0.15f + 1e-5f);
        // An axis with no strength must not move at all, hence the exact comparison.
        EXPECT_EQ(off.z, 0);
        largest = std::max(largest, off.length());
        moved = moved || off.length() > 0.01f;
    }
    // Without these two checks a shake that did nothing would pass the limits above.
    EXPECT_TRUE(moved);
    EXPECT_GT(largest, 0.05f);
    EXPECT_EQ(tr.localPosition(), start);
}

TEST_F(ShakeTest, FadeOutShrinksTheSwings) {
    tween::shakePosition(tr, 2.0f, 1.0f, 10, 90, true).setEase(Ease::Linear);
    float early = 0, late = 0;
    for (int f = 0; f < 120; ++f) {
        world.tick();
        float d = tr.localPosition().xy().length();
        // Peaks over the first and last 30 frames are compared, because a single frame may catch a
        // swing near its centre.
        if (f < 30) early = std::max(early, d);
        if (f >= 90) late = std::max(late, d);
    }
    EXPECT_GT(early, 2 * late);
}

TEST_F(ShakeTest, RotationAndScaleShakesEndWhereTheyStarted) {
    tr.setLocalRotation(12);
    tr.setLocalScale(Vec3{1, 1, 1});
    tween::shakeRotation(tr, 0.5f, 20);
    tween::shakeScale(tr, 0.5f, 0.15f, 2, 20);
    runSeconds(0.25);
    // Halfway through, both must be away from their start values, or the exact checks at the end
    // would prove nothing.
    EXPECT_NE(tr.localRotation(), 12);
    EXPECT_NE(tr.localScale(), (Vec3{1, 1, 1}));
    runSeconds(0.25);
    EXPECT_EQ(tr.localRotation(), 12);
    EXPECT_EQ(tr.localScale(), (Vec3{1, 1, 1}));
}

TEST_F(ShakeTest, EndlessYoyoShakeKeepsSwingingAroundTheStart) {
    tween::shakeScale(tr, 6.0f, 0.15f, 2, 20).setLoops(-1, LoopType::Yoyo);
    // Thirteen seconds is one second into the third loop of 6 s, so the limit is checked after the
    // tween has turned round twice.
    runSeconds(13);
    Vec3 s = tr.localScale();
    EXPECT_LE(std::fabs(s.x - 1), 0.15f + 1e-5f);
    EXPECT_TRUE(tweens(world).activeCount() == 1u);
}

TEST(ShakeDeterminismTest, SameSeedSameSwings) {
    // Each run builds a fresh world and passes no seed, so equal trails mean that the swings do
    // not depend on state left by an earlier run.
    auto run = [] {
        World w;
        GameObject* g = w.createObject("cam");
        tween::shakePosition(g->transform(), 0.5f, 1.0f);
        std::vector<Vec3> trail;
        for (int f = 0; f < 30; ++f) {
            w.tick();
            trail.push_back(g->transform().localPosition());
        }
        return trail;
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
