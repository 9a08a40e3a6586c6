/*
 * Moves a ScrollRect's content by fixed time steps, by normalized position and by injected pointer
 * events, then reads the content's anchored y. That y is 0 with the top shown and grows as the
 * list scrolls down, up to 1000 - 400 = 600 at the bottom. Most physics checks call step directly,
 * so their results do not depend on the world's frame time; the drag runs through world ticks, as
 * the input does.
 */
#include "platform/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/button.h"
#include "platform/ui/ui_fixture.h"

using namespace wex;
using namespace wex::test;

namespace {

// A 300 x 400 vertical list viewport holding 1000 units of content pinned to its top.
class ScrollTest : public UiFixture {
protected:
    ScrollTest() {
        view = rect("Scroll", nullptr, {0, 0}, {300, 400});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        scroll = &view->AddComponent<ScrollRect>();
        GameObject* c = rect("Content", view, {0, 0}, {300, 1000});
        content = c->rectTransform();
        // Anchoring to both ends of the top edge changes what size and position mean, so both are
        // set again below. The size is now relative to the parent's width: 0 gives the full 300.
        // With the pivot at the top, y = 0 puts the content's upper edge on the view's.
        content->setAnchors({0, 1}, {1, 1});
        content->setPivot({0.5f, 1});
        content->setSizeDelta({0, 1000});
        content->setAnchoredPosition({0, 0});
        scroll->setContent(content);
        scroll->setHorizontal(false);
        scroll->onValueChanged().addListener([this](Vec2 n) { lastNormalized = n.y, ++changes; });
    }
    GameObject* view;
    ScrollRect* scroll;
    RectTransform* content;
    // Starts outside the range 0 to 1, so a value left by an event can be told from no event at
    // all.
    float lastNormalized = -1;
    int changes = 0;
};

// The normalized value runs against y: y = (1 - n) x 600, so 0.5 gives 300.
TEST_F(ScrollTest, NormalizedPositionMapsTheScrollRange) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // top shown
    scroll->setVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3);
    scroll->setVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 300, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-5);
}

TEST_F(ScrollTest, InertiaDecaysByTheDecelerationRatePerSecond) {
    scroll->setVelocity({0, 100});
    scroll->step(0.5f);
    // The velocity decays before it moves the content. After half a second it is about 36.7, and
    // the distance is that reduced value times 0.5, about 18.4, not 50.
    EXPECT_NEAR(scroll->velocity().y, 100 * std::pow(0.135f, 0.5f), 1e-3);
    float moved = content->anchoredPosition().y;
    EXPECT_NEAR(moved, 0.5f * 100 * std::pow(0.135f, 0.5f), 1e-3);
    EXPECT_EQ(changes, 1);
    // The limit of 300 steps, five seconds, keeps a velocity that does not die out from hanging
    // the test.
    for (int i = 0; i < 300 && scroll->velocity().y != 0; ++i) scroll->step(1.0f / 60);
    EXPECT_EQ(scroll->velocity().y, 0);  // stops once below one unit per second
    // Integrating the decaying velocity gives 100 / ln(1 / 0.135), about 49.9 units in total, an
    // upper limit for decay-first steps. One unit is added as tolerance.
    EXPECT_LT(content->anchoredPosition().y, 100 / std::log(1 / 0.135f) + 1);
    scroll->setInertia(false);
    scroll->setVelocity({0, 100});
    scroll->step(0.1f);
    EXPECT_EQ(scroll->velocity().y, 0);
}

// Reaching the bottom both holds y at 600 and clears the velocity, so nothing is left to push
// against the edge.
TEST_F(ScrollTest, ClampedNeverLeavesTheBounds) {
    scroll->setMovementType(ScrollRect::MovementType::Clamped);
    scroll->setVelocity({0, 5000});
    for (int i = 0; i < 120; ++i) scroll->step(1.0f / 60);
    EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3);
    EXPECT_EQ(scroll->velocity().y, 0);
    EXPECT_NEAR(lastNormalized, 0, 1e-5);
    scroll->setVelocity({0, -5000});
    scroll->step(1.0f / 60);
    scroll->step(1.0f / 60);
    EXPECT_GE(content->anchoredPosition().y, 0);
}

TEST_F(ScrollTest, ElasticSpringsBackWithinAboutItsElasticity) {
    content->setAnchoredPosition({0, -120});  // pulled below the top
    // The first step must move the content towards 0 without reaching or passing it: a spring, not
    // a snap. The movement type is not set, so this is the default behaviour.
    scroll->step(1.0f / 60);
    EXPECT_GT(content->anchoredPosition().y, -120);
    EXPECT_LT(content->anchoredPosition().y, 0);
    for (int i = 0; i < 60; ++i) scroll->step(1.0f / 60);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5);
}

// With 100 units of content in a view of 400 there is nothing to scroll. The pivot is at the top,
// so the content must settle back at y = 0.
TEST_F(ScrollTest, ContentSmallerThanTheViewStaysAtItsPivotSide) {
    content->setSizeDelta({0, 100});
    content->setAnchoredPosition({0, 50});
    for (int i = 0; i < 120; ++i) scroll->step(1.0f / 60);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5);
}

TEST_F(ScrollTest, PointerDragScrollsAndFlingKeepsMoving) {
    Button& item = image("Item", &content->gameObject(), {0, -100}, {300, 100}).gameObject().AddComponent<Button>();
    int clicks = 0;
    item.onClick().addListener([&] { ++clicks; });
    Vec2 start = screenAt({0, -50});
    input().injectPointerDown(start);
    world.tick();
    for (int i = 1; i <= 5; ++i) {
        // One move per tick spreads the drag over five frames, so the scroll rect can derive a
        // velocity from it. Content follows the pointer one to one: 5 x 30 = 150.
        input().injectPointerMove(start + Vec2{0, 30.0f * static_cast<float>(i)});
        world.tick();
    }
    EXPECT_TRUE(scroll->isDragging());
    EXPECT_NEAR(content->anchoredPosition().y, 150, 1e-3);
    // The release is at the last move's position, so it adds no distance and the later movement
    // comes from inertia alone.
    input().injectPointerUp(start + Vec2{0, 150});
    world.tick();
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_EQ(clicks, 0);  // a drag is not a click
    EXPECT_GT(scroll->velocity().y, 100);
    float released = content->anchoredPosition().y;
    world.runFrames(10);
    EXPECT_GT(content->anchoredPosition().y, released);
}

TEST_F(ScrollTest, ItemOutsideTheViewportIsClippedFromHits) {
    Image& far = image("Far", &content->gameObject(), {0, -900}, {300, 100});
    // The item lies below the viewport: the tap at its place hits nothing of the list.
    Vec2 at = screenAt({0, -900 + 200});
    EXPECT_NE(events().raycast(at), &far.gameObject());
}

}  // namespace
