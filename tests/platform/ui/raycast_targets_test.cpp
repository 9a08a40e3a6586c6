// The event system's raycast targets against the walk over the draw list they replace: the same
// hits in the same order over a grid of points, through opacity groups, masks, canvases of
// several sorting orders, nested canvases, and after enabling, disabling, reordering and
// destroying; and no hit test in a frame without a pointer event.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/raycast_targets.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_fixture.h"

using namespace wex;
using namespace wex::test;

namespace {

// What the walk over every canvas's graphics makes of a point: raycastable items containing it,
// topmost first.
std::vector<GameObject*> walkedHits(World& world, Vec2 screen) {
    std::vector<GameObject*> out;
    auto items = collectUiGraphics(world);
    // The list comes in draw order, back to front, so it is read from its end. That puts the
    // topmost graphic first, the order raycastAll is expected to return.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->raycastable && it->contains(screen)) out.push_back(&it->graphic->gameObject());
    return out;
}

// A scene with six graphics on three canvases: Back, Card, Label and Content on the fixture's
// canvas, Badge on Top and Chip on the canvas nested in Top. Panel and Viewport carry no graphic
// themselves and matter through their group and mask. The members are public because the lambdas
// in the table of changes take the fixture by reference to this class, through which a test's
// derived class could not reach protected members.
class RaycastTargetsTest : public UiFixture {
public:  // the cases below reach the objects
    using UiFixture::image;
    // Back is made first, so it lies under everything that follows on its canvas. The objects
    // overlap on purpose: Card is centred at (-50, 100) over Back, with its label as a child.
    RaycastTargetsTest() {
        back = &image("Back", nullptr, {0, 0}, {700, 1200});
        panel = rect("Panel", nullptr, {-50, 100}, {400, 500});
        group = &panel->AddComponent<CanvasGroup>();
        card = &image("Card", panel, {0, 0}, {300, 300});
        label = &world.createObject("Label", &card->gameObject(), true)->AddComponent<Text>();
        label->rectTransform()->setSizeDelta({120, 40});
        viewport = rect("Viewport", nullptr, {150, -300}, {200, 200});
        viewport->AddComponent<RectMask2D>();
        // In canvas units the content spans y from -600 to -100, while the viewport covers -400 to
        // -200. Points in the viewport's columns but outside that band must miss Content although
        // they lie in its own rectangle.
        content = &image("Content", viewport, {0, -50}, {180, 500});  // sticks out below the mask
        // A second canvas drawn above the first, with a nested canvas inside.
        top = world.createObject("Top", nullptr, true);
        // The fixture's canvas keeps its default order. A later step lowers this one to -1 to
        // reverse which canvas is hit first.
        top->AddComponent<Canvas>().setSortingOrder(5);
        badge = &image("Badge", top, {100, 100}, {120, 120});
        GameObject* nested = rect("Nested", top, {-200, -200}, {300, 300});
        nested->AddComponent<Canvas>();
        chip = &image("Chip", nested, {0, 0}, {100, 100});
        world.tick();
    }
    Image* back;
    GameObject* panel;
    CanvasGroup* group;
    Image* card;
    Text* label;
    GameObject* viewport;
    Image* content;
    GameObject* top;
    Image* badge;
    Image* chip;

    // Call it after a tick, once a change has gone through a frame. The ASSERT macros return from
    // this function at the first mismatch, so a broken state reports one point instead of
    // thousands, and the caller's loop still goes on to the next change.
    void expectSameAsTheWalk() {
        // One frozen view of each state of the scene answers every point as the live test does.
        RaycastTargets::Frozen frozen(world.service<RaycastTargets>());
        // The grid has 39 x 67 = 2613 points. With x reaching 380 against a half width of 375, the
        // outer columns lie just off the screen and are compared too. Steps of 20 are exact in
        // float, so both end values are visited.
        for (float x = -380; x <= 380; x += 20)
            for (float y = -660; y <= 660; y += 20) {
                const Vec2 p = screenAt({x, y});
                const std::vector<GameObject*> walked = walkedHits(world, p);
                ASSERT_EQ(events().raycastAll(p), walked) << "at " << x << "," << y;
                // The single hit must be the head of the full list, and null where the list is
                // empty. This catches a shortcut that stops at the wrong graphic even when the
                // full list is right.
                ASSERT_EQ(events().raycast(p), walked.empty() ? nullptr : walked.front());
                ASSERT_EQ(events().isPointerOverUI(p), !walked.empty()) << "at " << x << "," << y;
                ASSERT_EQ(frozen.anyAt(p), !walked.empty()) << "frozen, at " << x << "," << y;
            }
    }
};

// One step of the scene's history: a name for the failure trace and the edit to make. The edit
// gets the fixture as an argument, so the table's lambdas need no captures.
struct SceneChange {
    std::string name;
    std::function<void(RaycastTargetsTest&)> apply;
};

TEST_F(RaycastTargetsTest, HitsMatchTheDrawListWalkThroughEveryKindOfChange) {
    // The steps add up: all of them act on the same scene, so their order matters and a new one
    // starts from what the earlier ones left. The panel's group, for example, keeps letting
    // raycasts through after the second step, and the steps that disable something are followed by
    // one that restores it where later steps need it.
    const SceneChange changes[] = {
        {"as built", [](RaycastTargetsTest&) {}},
        {"group lets raycasts through", [](RaycastTargetsTest& f) { f.group->setBlocksRaycasts(false); }},
        {"inner group starts afresh",
         [](RaycastTargetsTest& f) {
             // The panel's group still has blocking switched off here. Card's new group ignores it
             // and blocks by default, so Card can be hit again.
             auto& g = f.card->gameObject().AddComponent<CanvasGroup>();
             g.setIgnoreParentGroups(true);
         }},
        {"label is no raycast target", [](RaycastTargetsTest& f) { f.label->setRaycastTarget(false); }},
        {"card disabled", [](RaycastTargetsTest& f) { f.card->setEnabled(false); }},
        {"card enabled again", [](RaycastTargetsTest& f) { f.card->setEnabled(true); }},
        {"panel inactive", [](RaycastTargetsTest& f) { f.panel->SetActive(false); }},
        {"panel active again", [](RaycastTargetsTest& f) { f.panel->SetActive(true); }},
        {"panel moved first among the roots", [](RaycastTargetsTest& f) { f.panel->setAsFirstSibling(); }},
        {"back moved last", [](RaycastTargetsTest& f) { f.back->gameObject().setAsLastSibling(); }},
        {"top canvas sorted below", [](RaycastTargetsTest& f) { f.top->GetComponent<Canvas>()->setSortingOrder(-1); }},
        {"top canvas disabled", [](RaycastTargetsTest& f) { f.top->GetComponent<Canvas>()->setEnabled(false); }},
        {"content scrolled", [](RaycastTargetsTest& f) { f.content->rectTransform()->setAnchoredPosition({30, 120}); }},
        {"viewport rotated and scaled",
         [](RaycastTargetsTest& f) {
             // Once turned, the mask's edges no longer run along the screen axes, so comparing
             // upright bounding boxes would give wrong hits near its corners.
             f.viewport->transform().setLocalRotation(20);
             f.viewport->transform().setLocalScale(1.5f);
         }},
        {"card re-parented under the viewport", [](RaycastTargetsTest& f) { f.card->gameObject().setParent(f.viewport); }},
        {"badge destroyed", [](RaycastTargetsTest& f) { destroy(&f.badge->gameObject()); }},
        {"a new image on top", [](RaycastTargetsTest& f) { f.image("Late", nullptr, {0, 0}, {250, 250}); }},
    };
    for (const auto& c : changes) {
        // The trace adds the step's name to failures raised inside the helper, which knows just
        // the coordinates.
        SCOPED_TRACE(c.name);
        c.apply(*this);
        world.tick();
        expectSameAsTheWalk();
    }
}

// Sizes are read straight after SetActive and setEnabled, without a tick, so the list must follow
// those calls at once. The count goes 6, 4, 3, 3, 5.
TEST_F(RaycastTargetsTest, TheListHoldsExactlyTheEnabledGraphics) {
    RaycastTargets& targets = world.service<RaycastTargets>();
    EXPECT_EQ(targets.size(), static_cast<int>(collectUiGraphics(world).size()));
    const int all = targets.size();
    panel->SetActive(false);  // card and label leave
    EXPECT_EQ(targets.size(), all - 2);
    content->setEnabled(false);
    EXPECT_EQ(targets.size(), all - 3);
    // Content already left the list when it was disabled, so destroying its parent must not take
    // it off a second time: the count stays at 3.
    destroy(viewport);
    world.tick();
    EXPECT_EQ(targets.size(), all - 3);
    panel->SetActive(true);
    EXPECT_EQ(targets.size(), all - 1);
}

// The counter is compared with a starting value, since the first move has its own cost. Press,
// move and release then add one each, while idle frames between them add none, even with the
// button held.
TEST_F(RaycastTargetsTest, AStillPointerCostsNoHitTestAndEveryPointerEventOne) {
    auto& button = card->gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick().addListener([&] { ++clicks; });
    RaycastTargets& targets = world.service<RaycastTargets>();
    const Vec2 at = screenAt({-50, 100});
    input().injectPointerMove(at);
    world.tick();
    int n = targets.hitTests();
    world.runFrames(30);
    EXPECT_EQ(targets.hitTests(), n) << "nothing happened, so nothing was tested";

    input().injectPointerDown(at);
    world.tick();
    EXPECT_EQ(targets.hitTests(), n + 1) << "the press";
    world.runFrames(10);
    EXPECT_EQ(targets.hitTests(), n + 1) << "held still";
    // A shift of two units is small enough not to become a drag, so the release still counts as a
    // click.
    input().injectPointerMove(at + Vec2{2, 0});
    world.tick();
    EXPECT_EQ(targets.hitTests(), n + 2) << "moved while held";
    input().injectPointerUp(at + Vec2{2, 0});
    world.tick();
    EXPECT_EQ(targets.hitTests(), n + 3) << "the release";
    EXPECT_EQ(clicks, 1);
    world.runFrames(10);
    EXPECT_EQ(targets.hitTests(), n + 3);
}

}  // namespace
