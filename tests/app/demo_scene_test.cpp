/*
 * Runs the demo board as a player would meet it: balls fall and settle, taps pop them, a button
 * restarts the pile and another opens a pop-up. The first tests drive the scene directly through
 * world frames and popAt. The DemoClicks tests send SDL mouse events through the frame driver and
 * input bridge, so they also check whether the UI or the board gets a press. The last test renders
 * the scene to a surface and samples pixels. Positions pass between world, logical screen and
 * window or surface pixels, and the helpers find balls and graphics in those spaces.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/demo_scene.h"
#include "foundation/ui/demo_panel.h"
#include "foundation/ui/show_public_tip.h"
#include "foundation/ui/ui_manager.h"
#include "platform/input/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/sdl/dummy_drivers.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/frame_driver.h"
#include "platform/sdl/input_bridge.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/sdl_session.h"
#include "platform/sdl/ui_resource_hooks.h"
#include "platform/sdl/world_renderer.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/graphic.h"

using namespace wex;
using namespace wex::app;

namespace {

// Lists the balls in child order, which is what an index such as at(10) refers to. Balls already
// queued for destruction are still children, so they are filtered out. The list is empty when
// there is no DemoBoard. The pointers are raw: a test that looks at a ball again after frames have
// run holds it in a Ref.
std::vector<GameObject*> balls(World& world) {
    std::vector<GameObject*> out;
    GameObject* root = world.find("DemoBoard");
    for (int i = 0; root && i < root->childCount(); ++i)
        if (root->child(i)->name() == "Ball" && !root->child(i)->destroyQueued()) out.push_back(root->child(i));
    return out;
}

// Sprite names in child order, so comparing two lists compares the sequence of colours and not
// just how many there are of each.
std::vector<std::string> colours(World& world) {
    std::vector<std::string> out;
    for (GameObject* b : balls(world)) out.push_back(b->GetComponent<SpriteRenderer>()->sprite());
    return out;
}

// Where a UI graphic is on the logical screen.
Rect screenRectOf(World& world, const GameObject* go) {
    for (const UiDrawItem& item : collectUiGraphics(world))
        if (&item.graphic->gameObject() == go) return item.screenRect;
    // A missing graphic is recorded as a failure and an empty rectangle goes back, because a fatal
    // ASSERT cannot be used in a function that returns a value.
    ADD_FAILURE() << "no graphic on " << go->name();
    return {};
}

TEST(DemoScene, BallsSettleInsideTheContainer) {
    World world;
    DemoScene demo(world, {.seed = 3, .balls = 30});
    world.runFrames(240);
    EXPECT_EQ(demo.liveBalls(), 30);
    for (GameObject* b : balls(world)) {
        Vec2 p = b->transform().position().xy();
        EXPECT_GT(p.y, -4.6f) << "fell through the floor";
        EXPECT_LT(p.y, 2.6f);
        EXPECT_GT(p.x, -3.2f);
        EXPECT_LT(p.x, 3.2f);
    }
}

TEST(DemoScene, PopAtFindsTheBallThroughTheMainCamera) {
    World world;
    DemoScene demo(world, {.seed = 1, .balls = 20});
    world.runFrames(120);
    ASSERT_EQ(Camera::main(world), demo.camera());
    // The orthographic size is half the visible height, so the view is 13.34 units high and the
    // point (0, 6) used below is on screen, above the pile.
    EXPECT_FLOAT_EQ(demo.camera()->orthographicSize(), 6.67f);
    Ref<GameObject> target = balls(world).at(5);
    // Aims slightly off the ball's centre, so the hit must come from the ball's area and not from
    // an exact match of positions.
    Vec3 at = demo.camera()->worldToScreenPoint(target->transform().position() + Vec3{0.1f, -0.1f, 0});
    EXPECT_TRUE(demo.popAt(at.xy()));
    EXPECT_FALSE(demo.popAt(demo.camera()->worldToScreenPoint({0, 6, 0}).xy()));  // empty sky
    // The destruction is carried out in the tick, so the Ref is asked only afterwards.
    world.tick();
    EXPECT_FALSE(target.alive());
    EXPECT_EQ(demo.popped(), 1);
    // The board is topped up again from above.
    world.runFrames(60);
    EXPECT_EQ(demo.liveBalls(), 20);
}

TEST(DemoScene, SameSeedSameColours) {
    // No frame runs before the comparison: the colours are those chosen while each scene was being
    // built, from its seed alone.
    World a, b, c;
    DemoScene da(a, {.seed = 7}), db(b, {.seed = 7}), dc(c, {.seed = 8});
    EXPECT_EQ(colours(a), colours(b));
    EXPECT_NE(colours(a), colours(c));
}

// The app's wiring: SDL events in window pixels through the frame driver and the input bridge.
class DemoClicks : public ::testing::Test {
protected:
    void SetUp() override {
        test::useDummySdlDrivers();
        driver.runHeadless(90);  // the design screen; the pile settles
    }
    // Takes a point in logical coordinates and turns it into window pixels, as SDL reports them.
    // Press and release are both delivered before any frame runs, and the three frames afterwards
    // give the world time to act on the click.
    void click(Vec2 logical) {
        Vec2 w = world.service<Screen>().logicalToWindow(logical);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(w.x);
            e.button.y = static_cast<int>(w.y);
            driver.handleEvent(e, nullptr);
        }
        world.runFrames(3);
    }
    sdl::FrameHooks hooks() {
        sdl::FrameHooks h;
        h.input = &bridge;
        return h;
    }
    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. hooks() runs while the driver is being built and hands it the bridge's address, so
    // the bridge has to be declared before the driver, and the world before all of them.
    World world;
    DemoScene demo{world, {.seed = 2, .balls = 30}};
    sdl::InputBridge bridge{world};
    sdl::FrameDriver driver{world, hooks()};
};

TEST_F(DemoClicks, ClickOnTheButtonIsAUiClickAndNotABoardTap) {
    // The button moved over a ball, with a counting listener in place of its restart.
    Ref<GameObject> ball = balls(world).at(10);
    Vec3 over = demo.camera()->worldToScreenPoint(ball->transform().position());
    RectTransform* rt = demo.restartButton()->gameObject().rectTransform();
    // Moves the button by the distance between the two centres: with the button at (100, 200) and
    // the ball at (300, 500), the anchored position changes by (200, 300).
    rt->setAnchoredPosition(rt->anchoredPosition() + over.xy() - screenRectOf(world, &rt->gameObject()).center());
    int clicks = 0;
    // A new event drops the demo's own listener. With the restart still attached, the pile would
    // be replaced and the count set to zero, which would hide whether the press had also reached
    // the board.
    demo.restartButton()->setClickEvent(std::make_shared<ClickEvent>());
    demo.restartButton()->onClick().addListener([&] { ++clicks; });
    click(over.xy());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ball.alive()) << "the press belonged to the button";
    EXPECT_EQ(demo.popped(), 0);
}

TEST_F(DemoClicks, RestartButtonRefillsTheBoard) {
    // Pops one ball first, so that the count has something to lose when the board restarts.
    demo.popAt(demo.camera()->worldToScreenPoint(balls(world).at(0)->transform().position()).xy());
    world.runFrames(20);
    ASSERT_EQ(demo.popped(), 1);
    // A ball of the old pile, held by Ref so that its end can be seen after the click.
    Ref<GameObject> old = balls(world).at(3);
    Rect button = screenRectOf(world, &demo.restartButton()->gameObject());
    EXPECT_GT(button.width, 100);
    click(button.center());
    EXPECT_EQ(demo.restarts(), 1);
    EXPECT_EQ(demo.popped(), 0) << "the count starts again";
    EXPECT_FALSE(old.alive());
    world.runFrames(5);
    EXPECT_EQ(demo.liveBalls(), 30);  // a fresh pile
    EXPECT_EQ(demo.counter()->text(), "已消除 0 个");
}

TEST_F(DemoClicks, ClickOnABallPopsIt) {
    Ref<GameObject> target = balls(world).at(10);
    Vec3 at = demo.camera()->worldToScreenPoint(target->transform().position());
    click(at.xy());
    EXPECT_FALSE(target.alive());
    EXPECT_EQ(demo.popped(), 1);
    EXPECT_EQ(demo.restarts(), 0);
    EXPECT_EQ(demo.counter()->text(), "已消除 1 个");
}

TEST_F(DemoClicks, PanelButtonOpensAPopUpWhoseButtonsToastAndClose) {
    click(screenRectOf(world, &demo.panelButton()->gameObject()).center());
    DemoPanel* panel = UIManager::Instance().GetBase<DemoPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->gameObject().activeInHierarchy());
    EXPECT_TRUE(panel->transform().parent() == &world.find("UIRoot/PopUp")->transform()) << "shown on the pop-up layer";
    world.runFor(0.3);  // the fade in

    click(screenRectOf(world, &panel->toastButton->gameObject()).center());
    GameObject* tips = ShowPublicTip::Instance().container();
    ASSERT_NE(tips, nullptr) << "the toast made its container on the UI root";
    ASSERT_GT(tips->childCount(), 0);
    // The last child is the newest tip. Its height is taken now and compared half a second later.
    float y0 = tips->child(tips->childCount() - 1)->rectTransform()->anchoredPosition().y;
    world.runFor(0.5);
    EXPECT_GT(tips->child(tips->childCount() - 1)->rectTransform()->anchoredPosition().y, y0) << "the tip rises";

    // Compared with the count from just before the click, since only this press is in question.
    int popped = demo.popped();
    click(screenRectOf(world, &panel->closeButton->gameObject()).center());
    world.runFor(0.3);  // hidden at once, deactivated 0.2 s later
    EXPECT_FALSE(panel->gameObject().activeInHierarchy());
    EXPECT_EQ(demo.popped(), popped) << "clicks on the pop-up never reach the board";
}

TEST(DemoScreenshot, ShowsTheButtonAndTheTitleOverTheBoard) {
    test::useDummySdlDrivers();
    std::optional<sdl::FontFace> font = sdl::findCjkFont();
    if (!font) GTEST_SKIP() << "no CJK font installed";
    sdl::SdlSession session(sdl::SdlSession::Video::None);
    SpriteSource sprites(std::string(WEX_ASSETS_DIR) + "/sprites",
                         SpriteManifest::load(std::string(WEX_ASSETS_DIR) + "/sprites/manifest.json"));
    World world;
    sdl::installUiResources(world, sprites, font);
    DemoScene demo(world, {.seed = 4});
    sdl::FrameDriver(world, {}).runHeadless(30);
    Rect button = screenRectOf(world, &demo.restartButton()->gameObject());
    Rect title = screenRectOf(world, &demo.title()->gameObject());
    sdl::SurfacePtr shot = sdl::renderOffscreen(ScreenSize::of(world.service<Screen>()), sprites, font,
                                                [&](sdl::BoardRenderer& b, ScreenSize s) { sdl::drawWorld(b, world, s); });
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->h, 1334);
    // The button's green fill (#43a047) just inside its left end, away from the label and gloss.
    SDL_Color c = sdl::pixelAt(shot.get(), static_cast<int>(button.x + 20), static_cast<int>(1334 - button.center().y));
    EXPECT_NEAR(c.r, 0x43, 6);
    EXPECT_NEAR(c.g, 0xa0, 6);
    EXPECT_NEAR(c.b, 0x47, 6);
    // Title ink (dark brown on the light background) inside the title's rectangle only.
    int ink = 0;
    // Flipping y swaps the ends: the title's top edge, y + height, gives the first row and its
    // bottom edge the last.
    for (int y = static_cast<int>(1334 - (title.y + title.height)); y < static_cast<int>(1334 - title.y); ++y)
        for (int x = 0; x < 750; ++x) {
            SDL_Color p = sdl::pixelAt(shot.get(), x, y);
            // The condition adds 1 or 0. A pixel of (120, 70, 40) counts as ink, one of (230, 220,
            // 200) does not.
            ink += p.r < 180 && p.b < 100;
        }
    EXPECT_GT(ink, 500);
    // Adding to the row moves down the picture: with title.y at 1200 this reads row 139, five rows
    // below the title's bottom edge.
    SDL_Color sky = sdl::pixelAt(shot.get(), 10, static_cast<int>(1334 - title.y + 5));
    EXPECT_GT(sky.r, 200) << "the background of the camera shows around the title";

    // The same frame with a video driver running is the same picture, pixel for pixel.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    sdl::SurfacePtr again = sdl::renderOffscreen(ScreenSize::of(world.service<Screen>()), sprites, font,
                                                 [&](sdl::BoardRenderer& b, ScreenSize s) { sdl::drawWorld(b, world, s); });
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ASSERT_TRUE(again);
    // Compares whole rows by pitch, so any padding at the end of a row is included.
    EXPECT_EQ(std::memcmp(shot->pixels, again->pixels, static_cast<std::size_t>(shot->pitch) * shot->h), 0);
}

}  // namespace
