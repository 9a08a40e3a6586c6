// The air-bubble controller: its first wait, where the bubbles start and how they drift, a tap on
// any bubble hiding them all, and hidden bubbles reused by the next show.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/ui/foundation_components.h"
#include "gameplay/props/air_bubble_control.h"
#include "gameplay/props/airbubble_hand_follow.h"
#include "gameplay/props/spot_prop_components.h"
#include "platform/assets/template_library.h"
#include "platform/core/random.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"

using namespace wex;

namespace {

// Drives the process-wide bubble controller with a new world for each test. SetUp restarts the
// controller's wait through Init; a test then lets time pass, asks for bubbles under `parent` and
// looks at the controller's own list. That list also keeps hidden bubbles, so its size and the
// number showing are checked separately. The controller outlives the world, so state left in it
// has to be cleared between tests.
class AirBubbleTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerFoundationComponents();
        registerSpotPropComponents();
        world.service<TemplateLibrary>().setRoot(WEX_ASSETS_DIR);
        // A fixed seed makes the drawn wait and the drift directions the same on every run.
        world.service<Random>().setSeed(5);
        parent = world.createObject("Panel", nullptr, true);
        // A canvas from an earlier test would belong to a world that is gone, so it is dropped
        // before the controller starts again.
        control().canvas.reset();
        control().Init();
    }
    static AirBubbleControl& control() { return AirBubbleControl::Instance(); }
    int showing() const {
        int n = 0;
        for (const Ref<Transform>& b : control().bubbles())
            if (b && b->gameObject().activeSelf()) ++n;
        return n;
    }

    World world;
    GameObject* parent = nullptr;
};

TEST_F(AirBubbleTest, BubblesWaitThirteenToSeventeenSecondsAfterInit) {
    world.runFor(12.9);
    control().ShowAirBubble(2, parent->transform());
    EXPECT_FALSE(control().IsHaveRedShowing()) << "not before 13 s";
    // 12.9 + 4.2 = 17.1 s, just past the longest wait, so a bubble may show whatever wait was
    // drawn.
    world.runFor(4.2);
    EXPECT_TRUE(control().CanShow());
    control().ShowAirBubble(2, parent->transform());
    EXPECT_EQ(showing(), 2);
    EXPECT_TRUE(control().IsHaveRedShowing());
}

TEST_F(AirBubbleTest, BubblesStartInARowAndDriftStraightAtAHundredUnitsASecond) {
    world.runFor(17.1);
    control().ShowAirBubble(2, parent->transform());
    ASSERT_EQ(control().bubbles().size(), 2u);
    Transform& first = *control().bubbles()[0].get();
    Transform& second = *control().bubbles()[1].get();
    EXPECT_EQ(first.localPosition(), (Vec3{500, -300, 0}));
    EXPECT_EQ(second.localPosition(), (Vec3{700, -300, 0}));
    EXPECT_EQ(&first.parent()->gameObject(), parent);
    const Vec3 start = first.localPosition();
    world.runFor(1.0);
    const Vec3 moved = first.localPosition();
    EXPECT_LT(moved.x, start.x) << "right of 0: it heads for x = -300";
    // The straight-line distance equals speed x time only while the bubble has not turned; from x
    // = 500 it needs at least 8 s to reach -300, so one second is well short of that.
    const float travelled = std::hypot(moved.x - start.x, moved.y - start.y);
    EXPECT_NEAR(travelled, 100, 4);
    // With y kept within 350, the longest way from (500, -300) to x = -300 is about 1031 units.
    // The 13 s in total cover about 1300, so the turn has happened whatever the direction.
    world.runFor(12.0);  // far enough to have turned at x = -300
    EXPECT_GE(first.localPosition().x, -300.5f);
    EXPECT_LE(std::abs(first.localPosition().y), 350.5f);
}

TEST_F(AirBubbleTest, TappingAnyBubbleHidesThemAllAndTheNextShowReusesThem) {
    world.runFor(17.1);
    control().ShowAirBubble(3, parent->transform());
    ASSERT_EQ(showing(), 3);
    Transform& second = *control().bubbles()[1].get();
    // The middle bubble is tapped, so hiding cannot depend on being the first or last in the list.
    second.GetComponent<Button>()->onClick().invoke();
    EXPECT_EQ(showing(), 0);
    EXPECT_FALSE(control().IsHaveRedShowing());
    const Vec3 stopped = second.localPosition();
    world.runFor(1.0);
    EXPECT_EQ(second.localPosition(), stopped) << "no further moves";

    control().ShowAirBubble(2, parent->transform());
    EXPECT_EQ(control().bubbles().size(), 3u) << "hidden bubbles first";
    EXPECT_EQ(showing(), 2);
    // Asking for 4 while 2 show must be ignored as a whole, not topped up to 4.
    control().ShowAirBubble(4, parent->transform());
    EXPECT_EQ(showing(), 2) << "nothing while bubbles show";
}

TEST_F(AirBubbleTest, WithACanvasAHandFollowsABubbleForTenSeconds) {
    GameObject* canvas = world.createObject("Canvas", nullptr, true);
    control().canvas = &canvas->transform();
    world.runFor(17.1);
    control().ShowAirBubble(1, parent->transform());
    auto* hand = canvas->GetComponentInChildren<AirbubbleHandFollow>(false);
    ASSERT_NE(hand, nullptr);
    world.runFor(0.5);
    const Vec3 bubble = control().bubbles()[0]->position();
    // World positions are compared because hand and bubble hang under different parents; the
    // tolerance leaves room for the hand to trail the moving bubble.
    EXPECT_NEAR(hand->transform().position().x, bubble.x, 10);
    EXPECT_LT(hand->transform().localScale().x, 1.0f) << "it pulses";
    // 10.5 s after the show, past the hand's ten seconds.
    world.runFor(10.0);
    EXPECT_EQ(canvas->GetComponentInChildren<AirbubbleHandFollow>(false), nullptr);
    // The canvas dies with this world while the controller lives on.
    control().canvas.reset();
}

}  // namespace
