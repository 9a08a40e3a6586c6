/*
 * Checks the orthographic camera's conversions between world, screen and viewport points, and how
 * the main camera is found. Screen points are in logical pixels on a screen 750 wide, whose height
 * follows the window's shape, so the expected numbers depend on the window's proportions and not
 * on its pixel count.
 */
#include "platform/camera/camera.h"

#include <gtest/gtest.h>

#include "platform/input/screen.h"

using namespace wex;

namespace {

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

struct WindowCase {
    int w, h;
    // Equals 750 * h / w: a 450x800 window gives 1333.333 and a 600x1200 one gives 1500.
    float logicalHeight;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.w << "x" << c.h; }

class CameraConversions : public ::testing::TestWithParam<WindowCase> {};

// The game sizes its camera to fit the 750-wide design: size = H * 0.5622189 / W * 6.67.
TEST_P(CameraConversions, ScreenAndWorldAgreeAtThisWindowSize) {
    WindowCase c = GetParam();
    World world;
    Screen& screen = world.service<Screen>();
    screen.setWindowSize(c.w, c.h);
    EXPECT_NEAR(screen.height(), c.logicalHeight, 1e-2);

    GameObject* go = world.createObject("Main Camera");
    go->setTag("MainCamera");
    go->transform().setPosition(Vec3{1, -2, -10});
    Camera& cam = go->AddComponent<Camera>();
    // The size is half the view's height in world units. For 450x800 it is about 6.667, and 6.667
    // * 750 / 1333.333 gives the 3.75 half width expected below.
    cam.setOrthographicSize(screen.height() * 0.5622189f / screen.width() * 6.67f);
    ASSERT_EQ(Camera::main(), &cam);

    // The design is fitted to the width: the view is 7.5 world units wide at every window size.
    EXPECT_NEAR(cam.halfExtents().x, 3.75, 1e-3);
    EXPECT_NEAR(cam.pixelsPerWorldUnit(), 100, 1e-2);

    // The screen z is the distance from the camera: the point lies at z 0 and the camera at z -10,
    // hence 10.
    expectNear(cam.worldToScreenPoint({1, -2, 0}), {375, c.logicalHeight / 2, 10});
    expectNear(cam.worldToScreenPoint({1 - 3.75f, -2 - cam.orthographicSize(), 0}), {0, 0, 10});
    expectNear(cam.screenToWorldPoint({750, c.logicalHeight, 10}), {4.75f, -2 + cam.orthographicSize(), 0});
    // 100 pixels right and 50 up of the centre are 1 and 0.5 world units. Depth 0 lands on the
    // camera's own plane, z -10.
    expectNear(cam.screenToWorldPoint({475, c.logicalHeight / 2 + 50, 0}), {2, -1.5f, -10});
    expectNear(cam.screenToViewportPoint({375, c.logicalHeight / 4, 0}), {0.5f, 0.25f, 0});
    expectNear(cam.viewportToWorldPoint({0.5f, 0.5f, 0}), {1, -2, -10});
    Vec3 w{2.5f, 3.25f, 0};
    expectNear(cam.screenToWorldPoint(cam.worldToScreenPoint(w)), w);
}

INSTANTIATE_TEST_SUITE_P(TwoWindows, CameraConversions,
                         ::testing::Values(WindowCase{450, 800, 1333.333f}, WindowCase{600, 1200, 1500}));

TEST(CameraTest, ShakeOffsetMovesTheViewNotTheTransform) {
    World world;
    GameObject* go = world.createObject("cam");
    Camera& cam = go->AddComponent<Camera>();
    cam.setShakeOffset({0.05f, -0.05f, 0});
    EXPECT_EQ(go->transform().position(), (Vec3{0, 0, 0}));
    // The point at the offset now falls on the screen's centre, while the position checked above
    // stays at zero.
    expectNear(cam.worldToScreenPoint({0.05f, -0.05f, 0}), {375, 667, 0});
    cam.setShakeOffset({});
    expectNear(cam.worldToScreenPoint({0, 0, 0}), {375, 667, 0});
}

TEST(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    World world;
    GameObject* ui = world.createObject("UICamera");
    ui->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(world), nullptr);
    GameObject* main = world.createObject("Main");
    main->setTag("MainCamera");
    Camera& cam = main->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(world), &cam);
    EXPECT_EQ(Camera::allCameras(world).size(), 2u);
    main->SetActive(false);
    EXPECT_EQ(Camera::main(world), nullptr);
    main->SetActive(true);
    destroy(main);
    // Destruction is checked only after a tick, so nothing here promises what main returns between
    // destroy and the tick.
    world.tick();
    EXPECT_EQ(Camera::main(world), nullptr);
}

TEST(CameraTest, ViewportRectScalesScreenMapping) {
    World world;
    Camera& cam = world.createObject("cam")->AddComponent<Camera>();
    cam.setViewport({0.5f, 0, 0.5f, 1});
    expectNear(cam.viewportToScreenPoint({0, 0, 0}), {375, 0, 0});
    // The viewport is the right half of the screen, from 375 to 750, so its centre is 375 + 375 /
    // 2 = 562.5. The full height keeps y at 667.
    expectNear(cam.worldToScreenPoint({0, 0, 0}), {562.5f, 667, 0});
    expectNear(cam.screenToViewportPoint({562.5f, 667, 0}), {0.5f, 0.5f, 0});
}

}  // namespace
