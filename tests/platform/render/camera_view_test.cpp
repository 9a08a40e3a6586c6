#include <gtest/gtest.h>

#include "platform/render/camera_view.h"

using namespace wex;

namespace {

TEST(LogicalScreen, AlwaysSevenFiftyWideAndKeepsTheAspect) {
    EXPECT_EQ(logicalScreenFor(450, 800), (ScreenSize{750, 1333}));
    EXPECT_EQ(logicalScreenFor(375, 667), (ScreenSize{750, 1334}));
    EXPECT_EQ(logicalScreenFor(600, 1000), (ScreenSize{750, 1250}));
    EXPECT_EQ(logicalScreenFor(800, 400), (ScreenSize{750, 375}));
    EXPECT_EQ(logicalScreenFor(0, 800), ScreenSize{});  // a minimised window keeps the reference canvas
}

struct WindowCase {
    int w, h;
};

class WorldToScreen : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WorldToScreen, CameraCentreIsScreenCentreAndHeightSpansTwiceTheSize) {
    ScreenSize screen = logicalScreenFor(GetParam().w, GetParam().h);
    CameraView cam{{2, -1}, 5};
    Vec2 centre = worldToScreen(cam, screen, {2, -1});
    EXPECT_FLOAT_EQ(centre.x, screen.width / 2);
    EXPECT_FLOAT_EQ(centre.y, screen.height / 2);
    // The top edge of the view is orthographicSize above the camera; the bottom edge is y = 0.
    EXPECT_NEAR(worldToScreen(cam, screen, {2, 4}).y, screen.height, 1e-3);
    EXPECT_NEAR(worldToScreen(cam, screen, {2, -6}).y, 0, 1e-3);
    // Horizontal pixels per unit equal vertical ones: circles stay round on any window.
    float ppu = screen.height / 10;
    EXPECT_NEAR(worldToScreen(cam, screen, {3, -1}).x - centre.x, ppu, 1e-3);
    for (Vec2 w : {Vec2{0, 0}, Vec2{-3.5f, 7.25f}, Vec2{10, -10}}) {
        Vec2 back = screenToWorld(cam, screen, worldToScreen(cam, screen, w));
        EXPECT_NEAR(back.x, w.x, 1e-4);
        EXPECT_NEAR(back.y, w.y, 1e-4);
    }
}

INSTANTIATE_TEST_SUITE_P(TwoWindows, WorldToScreen, ::testing::Values(WindowCase{450, 800}, WindowCase{600, 1000}));

TEST(WorldToScreen, SamePointLandsOnDifferentPixelsWhenTheWindowIsTaller) {
    CameraView cam{{0, 0}, 6.67f};
    Vec2 a = worldToScreen(cam, logicalScreenFor(450, 800), {1, 1});
    Vec2 b = worldToScreen(cam, logicalScreenFor(600, 1000), {1, 1});
    // Height fixes the scale: the shorter canvas has fewer pixels per unit.
    EXPECT_NEAR(a.x, 375 + 1333 / 13.34f, 1e-2);
    EXPECT_NEAR(b.x, 375 + 1250 / 13.34f, 1e-2);
    EXPECT_NEAR(b.y, 625 + 1250 / 13.34f, 1e-2);
}

}  // namespace
