/*
 * Checks how a button turns pointer input into clicks and how its click event treats listeners
 * that change the list, throw or are shared. Some tests invoke the event directly, which bypasses
 * the button's own conditions. The others inject pointer input at screen positions and tick the
 * world, since input is handled during a frame. Most record calls in a list or a counter, so that
 * order and number can both be compared.
 */
#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_fixture.h"

using namespace wex;
using namespace wex::test;

namespace {

class ButtonTest : public UiFixture {
protected:
    ButtonTest() {
        img = &image("Btn", nullptr, {0, 0}, {200, 100});
        button = &img->gameObject().AddComponent<Button>();
    }
    Image* img;
    Button* button;
    std::vector<std::string> log;
};

TEST_F(ButtonTest, ListenersRunInOrderAndRemovalDuringInvokeTakesEffectNextTime) {
    ListenerId b = 0;
    button->onClick().addListener([&] { log.push_back("a"); });
    b = button->onClick().addListener([&] { log.push_back("b"); });
    button->onClick().addListener([&] {
        log.push_back("c");
        // b is captured by reference and already holds the id by the time this runs. The listener
        // also adds a new "late" on each invocation, but an addition waits for the next one, so
        // the second round logs "late" once.
        button->onClick().removeListener(b);
        button->onClick().addListener([&] { log.push_back("late"); });
    });
    button->onClick().invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    log.clear();
    button->onClick().invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "late"}));
}

TEST_F(ButtonTest, ListenerRemovingAnUnrunListenerStillLetsItRunThisTime) {
    ListenerId second = 0;
    button->onClick().addListener([&] {
        log.push_back("first");
        button->onClick().removeAllListeners();
    });
    second = button->onClick().addListener([&] { log.push_back("second"); });
    button->onClick().invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    // Although the listener still ran, its id is already gone from the list, so removing it again
    // reports false.
    EXPECT_FALSE(button->onClick().removeListener(second));
    EXPECT_EQ(button->onClick().listenerCount(), 0);
}

TEST_F(ButtonTest, FailingListenerEndsOnlyItself) {
    log::Capture capture;
    button->onClick().addListener([] { throw GameError("no row 7"); });
    button->onClick().addListener([&] { log.push_back("after"); });
    button->onClick().invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"after"}));
    EXPECT_TRUE(capture.contains("no row 7"));
}

TEST_F(ButtonTest, SharedClickEventRunsTheSameListeners) {
    Button& other = image("Other", nullptr, {0, 300}, {100, 100}).gameObject().AddComponent<Button>();
    // Both buttons now use one event object, so a listener added through either is called by a tap
    // on either. The last tap adds 1 and 10 to the earlier 1, which makes 12.
    other.setClickEvent(button->clickEvent());
    int clicks = 0;
    button->onClick().addListener([&] { ++clicks; });
    tap({0, 300});
    EXPECT_EQ(clicks, 1);
    other.onClick().addListener([&] { clicks += 10; });
    tap({0, 0});
    EXPECT_EQ(clicks, 12);
}

TEST_F(ButtonTest, ClickNeedsReleaseOverTheSameButton) {
    int clicks = 0;
    button->onClick().addListener([&] { ++clicks; });
    std::vector<std::string> pointer;
    button->onPointerDownEvent().addListener([&](const PointerEventData&) { pointer.push_back("down"); });
    button->onPointerUpEvent().addListener([&](const PointerEventData&) { pointer.push_back("up"); });
    button->onPointerEnterEvent().addListener([&](const PointerEventData&) { pointer.push_back("enter"); });
    button->onPointerExitEvent().addListener([&](const PointerEventData&) { pointer.push_back("exit"); });

    input().injectPointerDown(screenAt({0, 0}));
    world.tick();
    EXPECT_TRUE(button->isPointerDown());
    // The button reaches 50 units up from its centre, so 400 is well outside. Move and release are
    // injected together, and the exit still has to arrive before the up.
    input().injectPointerMove(screenAt({0, 400}));
    input().injectPointerUp(screenAt({0, 400}));
    world.runFrames(2);
    EXPECT_EQ(clicks, 0);
    // The up event goes to the button that was pressed, even though the pointer has left it; what
    // is missing is the click.
    EXPECT_EQ(pointer, (std::vector<std::string>{"enter", "down", "exit", "up"}));

    tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NotInteractableGetsPointerEventsButNoClick) {
    int clicks = 0, downs = 0;
    button->onClick().addListener([&] { ++clicks; });
    button->onPointerDownEvent().addListener([&](const PointerEventData&) { ++downs; });
    button->setInteractable(false);
    tap({0, 0});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(downs, 1);
    // press() obeys the interactable flag and reports whether it clicked, unlike invoking the
    // event.
    EXPECT_FALSE(button->press());
    button->onClick().invoke();  // invoking the event itself is unconditional
    EXPECT_EQ(clicks, 1);
    button->setInteractable(true);
    EXPECT_TRUE(button->press());
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ButtonDestroyedWhilePressedIsSkipped) {
    int clicks = 0;
    button->onClick().addListener([&] { ++clicks; });
    input().injectPointerDown(screenAt({0, 0}));
    world.tick();
    // The press is still pending when its target goes away. One more frame runs before the
    // release, and from here on the test must not use img or button.
    destroy(&img->gameObject());
    world.tick();
    input().injectPointerUp(screenAt({0, 0}));
    world.tick();
    EXPECT_EQ(clicks, 0);
}

}  // namespace
