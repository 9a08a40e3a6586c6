/*
 * Checks how injected pointer, key, touch and text events turn into input state per frame, and how
 * window pixels map to the logical screen. Injecting queues an event, world.tick() applies it, and
 * the queries then describe that frame until the next tick. A press and its release queued
 * together are spread over two frames, so code that looks once per frame sees both.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include "platform/input/screen.h"

using namespace wex;

namespace {

struct Frame {
    bool pressed, held, released;
    bool operator==(const Frame&) const = default;
};

class InputTest : public ::testing::Test {
protected:
    // Moves the world on by one frame before sampling the three flags, so two calls in a row
    // describe two different frames.
    Frame frame() {
        world.tick();
        return {in.pointerPressed(), in.pointerHeld(), in.pointerReleased()};
    }
    World world;
    // Bound to a service of world, so world has to be declared above it.
    Input& in = world.service<Input>();
};

TEST_F(InputTest, PressAndReleaseAreTrueForExactlyOneFrame) {
    in.injectPointerDown({100, 200});
    // The frame of a press already counts as held, while the frame of a release no longer does.
    EXPECT_EQ(frame(), (Frame{true, true, false}));
    EXPECT_EQ(in.pointerPosition(), (Vec2{100, 200}));
    EXPECT_EQ(frame(), (Frame{false, true, false}));
    in.injectPointerMove({110, 190});
    EXPECT_EQ(frame(), (Frame{false, true, false}));
    // The delta is measured from the previous frame's position: (110 - 100, 190 - 200) = (10,
    // -10).
    EXPECT_EQ(in.pointerDelta(), (Vec2{10, -10}));
    in.injectPointerUp({120, 180});
    EXPECT_EQ(frame(), (Frame{false, false, true}));
    EXPECT_EQ(in.pointerPosition(), (Vec2{120, 180}));
    EXPECT_EQ(frame(), (Frame{false, false, false}));
}

TEST_F(InputTest, EventsWaitForTheNextInputPhase) {
    world.tick();
    in.injectPointerDown({1, 1});
    EXPECT_FALSE(in.pointerPressed());  // nothing changes mid-frame
    EXPECT_FALSE(in.pointerHeld());
    world.tick();
    EXPECT_TRUE(in.pointerPressed());
}

// A release waits a frame if its press was applied in the same frame, but a press may follow a
// release at once. Down, up, down, up therefore becomes down, then up and down, then up: three
// frames with no event lost.
TEST_F(InputTest, TapWithinOneFrameIsSpreadOverTwoFrames) {
    in.injectPointerDown({5, 5});
    in.injectPointerUp({5, 5});
    in.injectPointerDown({6, 6});
    in.injectPointerUp({6, 6});
    EXPECT_EQ(frame(), (Frame{true, true, false}));
    // The first release and the second press share a frame; the second release waits again.
    EXPECT_EQ(frame(), (Frame{true, true, true}));
    EXPECT_EQ(in.pointerPosition(), (Vec2{6, 6}));
    EXPECT_EQ(frame(), (Frame{false, false, true}));
    EXPECT_EQ(frame(), (Frame{false, false, false}));
}

TEST_F(InputTest, KeysAndBackKey) {
    // This queues both the press and the release. As with a tap, the release waits, so the key is
    // held in the first frame and goes up in the second.
    in.injectKeyPress(Key::Escape);
    world.tick();
    EXPECT_TRUE(in.backPressed());
    EXPECT_TRUE(in.key(Key::Escape));
    world.tick();
    EXPECT_FALSE(in.backPressed());
    EXPECT_TRUE(in.keyUp(Key::Escape));
    EXPECT_FALSE(in.key(Key::Escape));
    // Passing true sends a press with no release, so the key stays held later on while keyDown
    // lasts a single frame.
    in.injectKey(keyFromChar('Q'), true);
    world.tick();
    EXPECT_TRUE(in.keyDown(Key::Q));
    world.tick();
    EXPECT_FALSE(in.keyDown(Key::Q));
    EXPECT_TRUE(in.key(Key::Q));
}

TEST_F(InputTest, TouchCountAndSingleTouchMode) {
    in.injectPointerDown({10, 10}, 1);
    in.injectPointerDown({20, 20}, 2);
    world.tick();
    EXPECT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touch(0).fingerId, 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.pointerPosition(), (Vec2{10, 10}));  // the first finger is the primary pointer
    // The first finger drives the pointer, so lifting it also shows as a pointer release.
    in.injectPointerUp(1);
    in.injectPointerUp(2);
    world.tick();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_TRUE(in.pointerReleased());

    // With multi-touch off the second finger is ignored. That leaves index 0 as the one valid
    // touch, and asking for index 1 throws.
    in.setMultiTouchEnabled(false);
    in.injectPointerDown({10, 10}, 1);
    in.injectPointerDown({20, 20}, 2);
    world.tick();
    EXPECT_EQ(in.touchCount(), 1);
    EXPECT_THROW(in.touch(1), GameError);
}

// Without a finger number the events act as a mouse: hovering makes the pointer present but is no
// touch until the button goes down.
TEST_F(InputTest, HeldMouseCountsAsOneTouch) {
    in.injectPointerMove({3, 3});
    world.tick();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_TRUE(in.pointerPresent());
    in.injectPointerDown({3, 3});
    world.tick();
    EXPECT_EQ(in.touchCount(), 1);
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
    // Texts injected before the same tick are joined in order, and the multi-byte character must
    // come through whole.
    in.injectText("12");
    in.injectText("中");
    world.tick();
    EXPECT_EQ(in.textTyped(), "12中");
    world.tick();
    EXPECT_EQ(in.textTyped(), "");
}

TEST(ScreenTest, LogicalScreenIsFittedToTheWidth) {
    World world;
    Screen& s = world.service<Screen>();
    EXPECT_FLOAT_EQ(s.height(), 1334);
    s.setWindowSize(450, 900);
    // The logical width stays at 750 and the height follows the window's shape: 750 / 450 = 5/3,
    // and 900 * 5/3 = 1500.
    EXPECT_FLOAT_EQ(s.width(), 750);
    EXPECT_FLOAT_EQ(s.height(), 1500);
    // Window pixels have a top-left origin; logical pixels a bottom-left one.
    EXPECT_EQ(s.windowToLogical({0, 0}), (Vec2{0, 1500}));
    EXPECT_EQ(s.windowToLogical({450, 900}), (Vec2{750, 0}));
    // (90, 300) maps to (150, 1500 - 500) = (150, 1000) and back again. The factor 5/3 has no
    // exact float form, hence the tolerance below.
    Vec2 back = s.logicalToWindow(s.windowToLogical({90, 300}));
    EXPECT_NEAR(back.x, 90, 1e-3);
    EXPECT_NEAR(back.y, 300, 1e-3);
}

}  // namespace
