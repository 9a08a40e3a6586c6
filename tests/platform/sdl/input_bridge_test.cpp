/*
 * Feeds hand-made SDL events through FrameDriver and InputBridge and checks what the Input and
 * Screen services report. Pointer and key state is read after World::tick, because presses and
 * releases belong to a frame, while a resize shows in Screen straight after handleEvent. Window
 * pixels are scaled so that the window's width becomes 750 logical pixels, and y is flipped to
 * count up from the bottom. The steps of one fixture test share a world, bridge and driver, and
 * the next test gets a fresh set.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/scene/world.h"
#include "platform/sdl/dummy_drivers.h"
#include "platform/sdl/frame_driver.h"
#include "platform/sdl/input_bridge.h"
#include "platform/sdl/sdl_session.h"

using namespace wex;
using namespace wex::sdl;

namespace {

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event keyEvent(Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// SDL sends SIZE_CHANGED whether the user or the program resized the window, with the new width in
// data1 and the height in data2.
SDL_Event resized(int w, int h) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = w;
    e.window.data2 = h;
    return e;
}

// The window's events through the driver and the bridge into the Input service, as the app wires them.
class InputBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { test::useDummySdlDrivers(); }
    // Called from the initializer of driver, so bridge must be declared, and thus constructed,
    // before driver; the hook holds a plain pointer to it.
    FrameHooks hooks() {
        FrameHooks h;
        h.input = &bridge;
        return h;
    }
    World world;
    InputBridge bridge{world};
    FrameDriver driver{world, hooks()};
    Input& input = world.service<Input>();
};

TEST_F(InputBridgeTest, ClickInWindowPixelsArrivesAsALogicalTapOverTwoFrames) {
    driver.handleEvent(resized(375, 667), nullptr);  // half the design size: 2 logical pixels per window pixel
    driver.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 600), nullptr);
    driver.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 100, 600), nullptr);
    // Both button events are in before the first tick, yet press and release come out in separate
    // frames, so a click shorter than a frame is not lost.
    world.tick();
    EXPECT_TRUE(input.pointerPressed());
    EXPECT_EQ(input.pointerPosition(), (Vec2{200, 1334 - 1200}));  // y up from the bottom
    world.tick();
    EXPECT_TRUE(input.pointerReleased());
    EXPECT_FALSE(input.pointerHeld());
}

TEST_F(InputBridgeTest, OtherButtonsMoveButDoNotPress) {
    driver.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), nullptr);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 30;
    // No resize was sent, so the scale is 1 and window y 1234 becomes 1334 - 1234 = 100.
    move.motion.y = 1234;
    driver.handleEvent(move, nullptr);
    world.tick();
    EXPECT_FALSE(input.pointerPressed());
    EXPECT_TRUE(input.pointerPresent());
    EXPECT_EQ(input.pointerPosition(), (Vec2{30, 100}));
}

TEST_F(InputBridgeTest, BackKeysTextAndRepeats) {
    driver.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_AC_BACK), nullptr);
    driver.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_a), nullptr);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array, so the UTF-8 bytes are copied in with their
    // terminating zero.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "字");
    driver.handleEvent(text, nullptr);
    world.tick();
    EXPECT_TRUE(input.backPressed());
    EXPECT_TRUE(input.keyDown(wex::Key::A));
    EXPECT_EQ(input.textTyped(), "字");
    driver.handleEvent(keyEvent(SDL_KEYUP, SDLK_AC_BACK), nullptr);
    world.tick();
    // The key went down and up as SDLK_AC_BACK but is seen as Escape, because both codes map to
    // one Key.
    EXPECT_TRUE(input.keyUp(wex::Key::Escape));
    driver.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE), nullptr);
    world.tick();
    EXPECT_TRUE(input.backPressed());  // Escape is the back key too
    driver.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, true), nullptr);
    world.tick();
    EXPECT_FALSE(input.backPressed()) << "a held key's repeats are not presses";
    EXPECT_TRUE(input.key(wex::Key::Escape));
    // No KEYUP was sent for Escape, so releaseAll alone has to end the hold.
    bridge.releaseAll();
    world.tick();
    EXPECT_FALSE(input.key(wex::Key::Escape));
}

struct KeyCase {
    SDL_Keycode sdl;
    wex::Key key;
};

// F5 covers a key without a counterpart: translateEvent still gives a value to dereference, and
// inputKeyFor answers Key::None.
TEST(InputKeyFor, Table) {
    for (KeyCase c : {KeyCase{SDLK_ESCAPE, wex::Key::Escape}, KeyCase{SDLK_AC_BACK, wex::Key::Escape},
                      KeyCase{SDLK_RETURN, wex::Key::Return}, KeyCase{SDLK_BACKSPACE, wex::Key::Backspace},
                      KeyCase{SDLK_z, wex::Key::Z}, KeyCase{SDLK_7, wex::Key::Digit7}, KeyCase{SDLK_DELETE, wex::Key::Delete},
                      KeyCase{SDLK_LEFT, wex::Key::Left}, KeyCase{SDLK_F5, wex::Key::None}}) {
        SDL_Event e = keyEvent(SDL_KEYDOWN, c.sdl);
        EXPECT_EQ(inputKeyFor(*translateEvent(e)), c.key) << SDL_GetKeyName(c.sdl);
    }
}

// A resize reaches Screen, and through it every conversion: the pointer, the cameras, the canvas.
TEST_F(InputBridgeTest, WindowSizeChangeUpdatesTheScreenAndTheConversions) {
    GameObject* go = world.createObject("cam");
    go->setTag("MainCamera");
    Camera& cam = go->AddComponent<Camera>();
    // This is half the view height: 13.34 world units span the screen, so a height of 1333.33
    // gives about 99.95 pixels per unit.
    cam.setOrthographicSize(6.67f);
    Screen& screen = world.service<Screen>();

    driver.handleEvent(resized(450, 800), nullptr);
    EXPECT_NEAR(screen.height(), 1333.33, 1e-2);
    EXPECT_NEAR(cam.pixelsPerWorldUnit(), 1333.33 / 13.34, 1e-2);

    // 750 / 600 = 1.25 logical pixels per window pixel, so the height is 1200 * 1.25 = 1500 and
    // the middle (300, 600) maps to (375, 750).
    driver.handleEvent(resized(600, 1200), nullptr);
    EXPECT_FLOAT_EQ(screen.height(), 1500);
    EXPECT_EQ(screen.windowToLogical({300, 600}), (Vec2{375, 750}));
    EXPECT_NEAR(cam.screenToWorldPoint({375, 750, 0}).x, 0, 1e-4);
    driver.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 600, 0), nullptr);  // the window's top-right corner
    world.tick();
    EXPECT_EQ(input.pointerPosition(), (Vec2{750, 1500}));
    Vec3 w = cam.screenToWorldPoint(Vec3{input.pointerPosition(), 0});
    EXPECT_NEAR(w.y, 6.67f, 1e-3);
    // The half width follows from the half height and the aspect ratio: 6.67 * 750 / 1500 = 3.335
    // units.
    EXPECT_NEAR(w.x, 6.67f * 750 / 1500, 1e-3);
}

TEST(FrameDriverScreen, WindowLoopAndResizeFollowTheRealWindowAndHeadlessUsesTheDesignSize) {
    test::useDummySdlDrivers();
    SdlSession session(SdlSession::Video::Window);
    World world;
    AppWindow window(WindowConfig{.width = 300, .height = 600});
    FrameDriver driver(world, {});
    driver.runWindow(window, 1);
    Screen& screen = world.service<Screen>();
    EXPECT_EQ(screen.windowWidth(), 300);
    EXPECT_FLOAT_EQ(screen.height(), 1500);
    // The real window is now 400 wide, which gives 600 * 750 / 400 = 1125; the event's 1 x 1 would
    // give a height of 750.
    SDL_SetWindowSize(window.window(), 400, 600);
    driver.handleEvent(resized(1, 1), &window);  // the window's own size wins over the event's
    EXPECT_EQ(screen.windowWidth(), 400);
    EXPECT_FLOAT_EQ(screen.height(), 1125);

    World headless;
    // A 100 x 100 window makes the height 750, so the 1334 below shows that runHeadless replaced
    // this size.
    headless.service<Screen>().setWindowSize(100, 100);
    FrameDriver(headless, {}).runHeadless(1);
    EXPECT_FLOAT_EQ(headless.service<Screen>().height(), 1334);
}

}  // namespace
