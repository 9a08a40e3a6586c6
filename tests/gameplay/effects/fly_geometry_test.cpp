// The geometry the flights are shaped by: turns snapped to whole units, points along a line, the
// target flight's control point and the screen-to-panel step.
#include "gameplay/effects/fly_geometry.h"

#include <gtest/gtest.h>

namespace {

using wex::Vec2;
using wex::Vec3;
using namespace wex::fly;

TEST(FlyGeometryTest, PointRotateTurnsClockwiseAndSnapsHalvesToEven) {
    struct Case {
        Vec2 center, p1;
        double angle;
        Vec2 expected;
    };
    const Case cases[] = {
        {{0, 0}, {1, 0}, 90, {0, -1}},     // clockwise: +x turns to -y
        {{0, 0}, {1, 0}, -90, {0, 1}},
        {{0, 0}, {0.5f, 0}, 0, {0, 0}},    // a half goes to the even 0
        {{0, 0}, {1.5f, 0}, 0, {2, 0}},    // and to the even 2
        {{0, 0}, {2.5f, -0.5f}, 0, {2, 0}},
        {{10, 10}, {20, 10}, 180, {0, 10}},
        {{100, 0}, {100, 50}, 90, {150, 0}},
    };
    for (const Case& c : cases) {
        Vec2 got = PointRotate(c.center, c.p1, c.angle);
        EXPECT_EQ(got, c.expected) << "p1 (" << c.p1.x << ", " << c.p1.y << ") by " << c.angle;
    }
}

TEST(FlyGeometryTest, BetweenPointIsAFractionOfTheWayAndTheStartWhenEndsMeet) {
    EXPECT_EQ(GetBetweenPoint(Vec3{3, 4, 0}, Vec3{3, 4, 0}, 0.5f), (Vec3{3, 4, 0}));
    Vec3 quarter = GetBetweenPoint(Vec3{0, 0, 0}, Vec3{8, 0, 4}, 0.25f);
    EXPECT_NEAR(quarter.x, 2, 1e-5);
    EXPECT_NEAR(quarter.z, 1, 1e-5);
    Vec2 half = GetBetweenPoint2D(Vec2{-2, 2}, Vec2{2, -2}, 0.5f);
    EXPECT_NEAR(half.x, 0, 1e-5);
    EXPECT_NEAR(half.y, 0, 1e-5);
    EXPECT_EQ(GetBetweenPoint2D(Vec2{1, 1}, Vec2{1, 1}, 0.9f), (Vec2{1, 1}));
}

TEST(FlyGeometryTest, BendSwingsThePointAlongTheWayAboutTheStart) {
    // Half way from (0, 0) to (200, 0) is (100, 0); swung 90 degrees clockwise about the start.
    EXPECT_EQ(BendPoint(Vec3{0, 0, 5}, Vec3{200, 0, 5}, 0.5f, 90), (Vec3{0, -100, 0}));
    EXPECT_EQ(BendPoint(Vec3{10, 10, 0}, Vec3{10, 110, 0}, 0.3f, 0), (Vec3{10, 40, 0}));
}

TEST(FlyGeometryTest, TargetControlPointIsAQuarterOfTheWayAndStaysAboveTheStart) {
    struct Case {
        Vec2 start, end;
        Vec3 expected;
    };
    const Case cases[] = {
        {{0, 0}, {200, 600}, {50, 150, 0}},
        {{0, 0}, {-202, 602}, {-50, 150, 0}},    // -50.5 and 150.5 go to the even neighbours
        {{0, 100}, {100, -300}, {25, 0, 0}},     // heading down: start.y + q.y, not the rounded -100
        {{0, -400}, {0, -300}, {0, 25, 0}},      // heading up from below: the rounded quarter stands
        {{0, 10}, {0, 12}, {0, 10.5f, 0}},       // whole-number y 0 lies below the start: 10 + 0.5
    };
    for (const Case& c : cases) {
        Vec3 got = TargetControlPoint(c.start, c.end);
        EXPECT_EQ(got, c.expected) << "from (" << c.start.x << ", " << c.start.y << ")";
    }
}

TEST(FlyGeometryTest, ScreenToPanelMeasuresFromTheWholePixelCentre) {
    // Design screen and canvas: the centre pixel is the canvas origin.
    EXPECT_EQ(ScreenToPanel({375, 667}, {750, 1334}, {750, 1334}), (Vec2{0, 0}));
    EXPECT_EQ(ScreenToPanel({575, 1267}, {750, 1334}, {750, 1334}), (Vec2{200, 600}));
    // An odd screen: the centre is the integer half (375 of 751), and the canvas scales the result.
    Vec2 odd = ScreenToPanel({375, 0}, {751, 1001}, {1502, 2002});
    EXPECT_FLOAT_EQ(odd.x, 0);
    EXPECT_FLOAT_EQ(odd.y, 2002.0f * -500 / 1001);
    EXPECT_EQ(ScreenToPanel({10, 10}, {0, 0}, {750, 1334}), (Vec2{0, 0}));
}

}  // namespace
