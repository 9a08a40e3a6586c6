/*
 * Checks that a CameraView taken from a camera sends world points to the same pixels as the
 * camera's own worldToScreenPoint, for two window shapes.
 */
#include <gtest/gtest.h>

#include "platform/render/camera_view.h"

using namespace wex;

namespace {

// The pixel width is fixed at 750 and the height follows the window's shape: 750 * 800 / 450 gives
// 1333, and 750 * 1000 / 600 gives 1250.
struct WindowCase {
    int w, h;
    int pixelHeight;
};

class CameraViewOfCamera : public ::testing::TestWithParam<WindowCase> {};

// The view is a snapshot of the camera: the same points land on the same pixels, shake included.
TEST_P(CameraViewOfCamera, MapsLikeTheCameraItCameFrom) {
    World world;
    Screen& screen = world.service<Screen>();
    screen.setWindowSize(GetParam().w, GetParam().h);
    EXPECT_EQ(ScreenSize::of(screen).pixelWidth(), 750);
    EXPECT_EQ(ScreenSize::of(screen).pixelHeight(), GetParam().pixelHeight);
    GameObject* go = world.createObject("cam");
    go->transform().setPosition(Vec3{2, -1, -10});
    Camera& cam = go->AddComponent<Camera>();
    cam.setOrthographicSize(5);
    // Shifts the centre of view from (2, -1) to (2.25, -1.5), the point checked last.
    cam.setShakeOffset({0.25f, -0.5f, 0});
    CameraView view = CameraView::of(cam);
    // The orthographic size is half the visible height, so 10 units fill the screen.
    EXPECT_FLOAT_EQ(view.pixelsPerUnit, screen.height() / 10);
    for (Vec2 w : {Vec2{2, -1}, Vec2{0, 0}, Vec2{-3.5f, 7.25f}, Vec2{10, -10}}) {
        Vec3 expected = cam.worldToScreenPoint(Vec3{w, 0});
        EXPECT_NEAR(view.toScreen(w).x, expected.x, 1e-3);
        EXPECT_NEAR(view.toScreen(w).y, expected.y, 1e-3);
    }
    // The shaken centre is the screen's centre.
    EXPECT_NEAR(view.toScreen({2.25f, -1.5f}).x, 375, 1e-3);
    EXPECT_NEAR(view.toScreen({2.25f, -1.5f}).y, screen.height() / 2, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(TwoWindows, CameraViewOfCamera,
                         ::testing::Values(WindowCase{450, 800, 1333}, WindowCase{600, 1000, 1250}));

}  // namespace
