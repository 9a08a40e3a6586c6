// Hit-testing and draw order through opacity groups, raycast targets and activity.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_fixture.h"

using namespace wex;
using namespace wex::test;

namespace {

// Back is created before Panel and so is drawn and hit below it. The panel has no graphic, so
// inside its 400 x 400 area only Front, 200 x 100 at the centre, covers the backdrop. Two counters
// show which button a tap reached.
class RaycastTest : public UiFixture {
protected:
    // A full-screen backdrop button under a small panel holding a button.
    RaycastTest() {
        // The size equals the fixture's logical screen, so a point that misses Front still finds
        // Back.
        back = &image("Back", nullptr, {0, 0}, {750, 1334});
        backButton = &back->gameObject().AddComponent<Button>();
        backButton->onClick().addListener([this] { ++backClicks; });
        panel = rect("Panel", nullptr, {0, 0}, {400, 400});
        group = &panel->AddComponent<CanvasGroup>();
        front = &image("Front", panel, {0, 0}, {200, 100});
        frontButton = &front->gameObject().AddComponent<Button>();
        frontButton->onClick().addListener([this] { ++frontClicks; });
    }
    Image* back;
    Button* backButton;
    GameObject* panel;
    CanvasGroup* group;
    Image* front;
    Button* frontButton;
    int backClicks = 0, frontClicks = 0;
};

TEST_F(RaycastTest, TopmostGraphicInDrawOrderIsHit) {
    EXPECT_EQ(events().raycast(screenAt({0, 0})), &front->gameObject());
    // At x = 150 the point is inside the panel, which ends at 200, but outside Front, which ends
    // at 100. The panel's empty area does not stop the ray.
    EXPECT_EQ(events().raycast(screenAt({150, 0})), &back->gameObject());
    EXPECT_EQ(events().raycastAll(screenAt({0, 0})), (std::vector<GameObject*>{&front->gameObject(), &back->gameObject()}));
    // Moving the backdrop last draws it above the panel.
    back->gameObject().setAsLastSibling();
    // There is no tick between the reorder and this query, so the new order must count at once.
    EXPECT_EQ(events().raycast(screenAt({0, 0})), &back->gameObject());
    tap({0, 0});
    EXPECT_EQ(backClicks, 1);
    EXPECT_EQ(frontClicks, 0);
}

// The flag on the panel's group reaches Front, its child, which drops out of the hits while its
// button stays enabled.
TEST_F(RaycastTest, BlocksRaycastsOffLetsTheTapThrough) {
    group->setBlocksRaycasts(false);
    EXPECT_EQ(events().raycast(screenAt({0, 0})), &back->gameObject());
    tap({0, 0});
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 1);
    // With the backdrop gone too, the pointer is over nothing: the board takes the tap.
    back->setRaycastTarget(false);
    // Without an argument, isPointerOverUI answers for the pointer's own last state, which is
    // renewed by pointer events. The move to the same spot gives the event system a reason to test
    // again.
    input().injectPointerMove(screenAt({0, 0}));
    world.tick();
    EXPECT_FALSE(events().isPointerOverUI());
}

// Interactable and blocksRaycasts are separate: with the first off, Front is still the hit and
// takes the tap, but its button does not act on it. Neither counter moves.
TEST_F(RaycastTest, InteractableOffBlocksClicksButStillCountsAsOverUI) {
    group->setInteractable(false);
    EXPECT_FALSE(frontButton->isInteractable());
    EXPECT_EQ(events().raycast(screenAt({0, 0})), &front->gameObject());
    tap({0, 0});
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 0);  // not passed through either
    EXPECT_TRUE(events().isPointerOverUI());
}

// Alphas multiply down the groups and then with the graphic's own colour: 0.5 x 0.5 = 0.25, and
// 0.25 x 0.8 = 0.2. Blocking combines the same way, so one parent with it off is enough to make
// Front unhittable although its inner group blocks.
TEST_F(RaycastTest, NestedGroupsCombineAndIgnoreParentGroupsStartsAfresh) {
    group->setAlpha(0.5f);
    auto& inner = front->gameObject().AddComponent<CanvasGroup>();
    inner.setAlpha(0.5f);
    front->setColor({1, 1, 1, 0.8f});
    group->setBlocksRaycasts(false);
    auto items = collectUiGraphics(world);
    // The panel has no graphic, so the list is Back at 0 and Front at 1. The ASSERT stops the test
    // before a wrong size leads to reading past the end.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FLOAT_EQ(items[1].groupAlpha, 0.25f);
    EXPECT_FLOAT_EQ(items[1].color.a, 0.2f);
    EXPECT_FALSE(items[1].raycastable);

    // From here just the inner group counts: its own alpha of 0.5 and its own blocking flag.
    inner.setIgnoreParentGroups(true);
    items = collectUiGraphics(world);
    EXPECT_FLOAT_EQ(items[1].groupAlpha, 0.5f);
    EXPECT_TRUE(items[1].raycastable);
    EXPECT_EQ(events().raycast(screenAt({0, 0})), &front->gameObject());
}

// Two lists are at work: collectUiDrawList leaves out what is fully transparent, while the raycast
// still finds it. An invisible graphic can therefore serve as a touch area.
TEST_F(RaycastTest, AlphaZeroStillBlocksButIsNotDrawn) {
    group->setAlpha(0);
    EXPECT_EQ(events().raycast(screenAt({0, 0})), &front->gameObject());
    auto drawn = collectUiDrawList(world);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].graphic, back);
}

TEST_F(RaycastTest, InactiveObjectsAndDisabledGraphicsAreNeitherDrawnNorHit) {
    panel->SetActive(false);
    EXPECT_EQ(events().raycast(screenAt({0, 0})), &back->gameObject());
    // The panel must be active again first, or its inactivity would hide Front and the check on
    // setEnabled would prove nothing.
    panel->SetActive(true);
    front->setEnabled(false);
    EXPECT_EQ(events().raycast(screenAt({0, 0})), &back->gameObject());
    EXPECT_EQ(collectUiDrawList(world).size(), 1u);
}

// The label covers Front completely, so it is the raycast's answer. The click is then handed up
// from the hit object to the Button on its parent.
TEST_F(RaycastTest, TextChildPassesTheTapToItsButton) {
    auto& label = rect("Label", &front->gameObject(), {0, 0}, {200, 100})->AddComponent<Text>();
    label.setText("开始");
    EXPECT_EQ(events().raycast(screenAt({0, 0})), &label.gameObject());
    tap({0, 0});
    EXPECT_EQ(frontClicks, 1);
}

TEST_F(RaycastTest, DrawListGivesScreenRectsInHierarchyOrder) {
    // Scaling works about the centred pivot: 200 x 100 becomes 400 x 200 around the screen centre
    // (375, 667), so the lower corner lies at (175, 567).
    front->rectTransform()->setLocalScale(2);
    auto items = collectUiDrawList(world);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].graphic, back);
    EXPECT_EQ(items[1].graphic, front);
    Rect r = items[1].screenRect;
    EXPECT_NEAR(r.x, 375 - 200, 1e-3);
    EXPECT_NEAR(r.y, 667 - 100, 1e-3);
    EXPECT_NEAR(r.width, 400, 1e-3);
    EXPECT_NEAR(r.height, 200, 1e-3);
}

// Builds its own world because it needs a camera canvas and a taller window than the fixture
// gives.
TEST(CanvasCameraTest, UiCameraSeesHundredCanvasUnitsPerWorldUnit) {
    World world;
    world.service<Screen>().setWindowSize(450, 900);  // logical 750 x 1500
    GameObject* camGo = world.createObject("UICamera");
    camGo->transform().setPosition(Vec3{0, 0, -10});
    Camera& cam = camGo->AddComponent<Camera>();
    // The orthographic size is half the visible height, so the camera sees 15 world units. Spread
    // over 1500 canvas units, that makes the root's scale 0.01.
    cam.setOrthographicSize(7.5f);  // matches the main camera fitted to the width
    GameObject* root = world.createObject("UIRoot", nullptr, true);
    Canvas& canvas = root->AddComponent<Canvas>();
    canvas.setCamera(&cam);
    // The refresh works out the root's size and scale from the camera and screen. The checks below
    // and the box's world position rest on it.
    canvas.refresh();
    EXPECT_NEAR(root->rectTransform()->size().y, 1500, 1e-2);
    EXPECT_NEAR(root->transform().localScale().x, 0.01f, 1e-6);
    GameObject* box = world.createObject("Box", root, true);
    box->rectTransform()->setAnchoredPosition({100, -200});
    Image& img = box->AddComponent<Image>();
    EXPECT_NEAR(box->transform().position().x, 1, 1e-4);
    EXPECT_NEAR(box->transform().position().y, -2, 1e-4);
    auto items = collectUiDrawList(world);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].graphic, &img);
    // The screen centre is (375, 750). The box's offset of (100, -200) moves it to (475, 550), so
    // going through world space and the camera gives back canvas units unchanged.
    EXPECT_NEAR(items[0].screenRect.center().x, 475, 1e-2);
    EXPECT_NEAR(items[0].screenRect.center().y, 550, 1e-2);
    EXPECT_NEAR(items[0].screenRect.width, 100, 1e-2);
    EXPECT_EQ(world.service<EventSystem>().raycast({475, 550}), box);
}

}  // namespace
