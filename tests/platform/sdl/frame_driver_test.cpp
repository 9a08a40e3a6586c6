/*
 * Runs the frame driver headless, with hand-made SDL events and with a window on SDL's dummy
 * drivers, and checks event translation on its own. The fixture's hooks write focus and quit calls
 * into one list, count draws and send input to a recording sink, so the order across hooks can be
 * compared. The hooks capture the fixture, so a driver must not outlive it; here each driver is
 * local to a test body.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/screen.h"
#include "platform/scene/world.h"
#include "platform/sdl/frame_driver.h"
#include "platform/sdl/sdl_session.h"
#include "platform/sdl/dummy_drivers.h"

using namespace wex;
using namespace wex::sdl;

namespace {

struct RecordingSink : InputEventSink {
    std::vector<InputEvent> events;
    void onInputEvent(const InputEvent& e) override { events.push_back(e); }
};

class FrameDriverTest : public ::testing::Test {
protected:
    // SDL reads these settings when its video and audio start, so they must be in place before any
    // test opens a session.
    void SetUp() override { test::useDummySdlDrivers(); }
    FrameHooks hooks() {
        FrameHooks h;
        h.input = &sink;
        h.onFocusLost = [this] { calls.push_back("focus lost"); };
        h.onFocusGained = [this] { calls.push_back("focus gained"); };
        h.onQuit = [this] { calls.push_back("quit"); };
        h.draw = [this](ScreenSize) { ++draws; };
        return h;
    }
    World world;
    RecordingSink sink;
    std::vector<std::string> calls;
    int draws = 0;
};

TEST_F(FrameDriverTest, HeadlessRunsFixedFramesThenLosesFocusAndQuits) {
    FrameDriver driver(world, hooks());
    EXPECT_EQ(driver.runHeadless(7), 7);
    EXPECT_EQ(world.clock().frameCount(), 7);
    // Headless time moves by a fixed sixtieth of a second per frame and does not depend on how
    // fast the loop runs.
    EXPECT_EQ(world.clock().deltaMicros(), kMicrosPerSecond / 60);
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"focus lost", "quit"}));
}

TEST_F(FrameDriverTest, WindowEventsReachTheHooksAndTheSink) {
    FrameDriver driver(world, hooks());
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    driver.handleEvent(e, nullptr);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    driver.handleEvent(e, nullptr);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 100;
    click.button.y = 300;
    driver.handleEvent(click, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"focus lost", "focus gained"}));
    // Only the click arrives here; the two focus events went to the hooks and not to the sink.
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(sink.events[0].position, (Vec2{100, 300}));  // window pixels, as SDL gives them
}

TEST_F(FrameDriverTest, ClosingTheWindowLosesFocusAndQuitsOnce) {
    SdlSession session(SdlSession::Video::Window);
    AppWindow window(WindowConfig{});
    FrameDriver driver(world, hooks());
    EXPECT_EQ(driver.runWindow(window, 2), 2);
    // The window loop sets the logical screen from the window: 750 wide, the window's aspect.
    EXPECT_EQ(world.service<Screen>().windowWidth(), 450);
    // 750 logical units across a window of 450 by 800 give a height of about 1333.33.
    EXPECT_NEAR(world.service<Screen>().height(), 750 * 800 / 450.0, 1e-2);
    EXPECT_EQ(draws, 2);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The quit event is already queued when the second loop starts, so that loop ends before its
    // first frame and returns 0, even though -1 sets no frame limit.
    SDL_PushEvent(&quit);
    FrameDriver second(world, hooks());
    calls.clear();
    EXPECT_EQ(second.runWindow(window, -1), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"focus lost", "quit"}));
}

TEST(InputTranslation, Table) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 10;
    e.motion.y = 990;
    e.motion.state = SDL_BUTTON_LMASK;
    auto move = translateEvent(e);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->kind, InputEvent::Kind::PointerMove);
    EXPECT_EQ(move->position, (Vec2{10, 990}));
    EXPECT_TRUE(move->held);

    // SDL_Event is a union, so bytes left from the motion event would otherwise be read as button
    // fields.
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_RIGHT;
    auto up = translateEvent(e);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->kind, InputEvent::Kind::PointerUp);
    // SDL numbers the right button 3; here it becomes 1.
    EXPECT_EQ(up->button, 1);

    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    auto key = translateEvent(e);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->kind, InputEvent::Kind::KeyDown);
    EXPECT_EQ(key->key, Key::Back);

    e = {};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "字");
    auto text = translateEvent(e);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "字");

    e = {};
    e.type = SDL_WINDOWEVENT;
    // Window events give no input event; handleEvent passes focus changes to the hooks instead.
    EXPECT_FALSE(translateEvent(e));
    // The Android back key and Escape both end up as Key::Back, so game code has one key to
    // handle.
    EXPECT_EQ(keyFromSdl(SDLK_AC_BACK), Key::Back);
    EXPECT_EQ(keyFromSdl(SDLK_a), Key::Other);
}

}  // namespace
