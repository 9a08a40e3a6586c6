// The toast: tips rise, fade, go back to the free list after 1 s and are reused in order.
#include "foundation/ui/show_public_tip.h"
#include "foundation/ui/foundation_fixture.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace {

using foundation_test::FoundationFixture;

// Drives the toast singleton through Show and steps the fixture's world clock by hand, then reads
// the container and its tips to see where each one stands. A tip is followed through its whole
// life: it rises, fades, returns to the free list and is handed out again. The UI root has to
// exist and have had one tick before the first Show, so the constructor does both. Two cases
// destroy that root, to see what Show does with no root and with a new one.
class ShowPublicTipTest : public FoundationFixture {
protected:
    ShowPublicTipTest() {
        uiRoot = &makeUiRoot();
        world->tick();
    }
    ShowPublicTip& tips() { return ShowPublicTip::Instance(); }
    wex::GameObject* container() { return tips().container(); }
    // The child and its component are used without a check, so a tip with no "Text" child crashes
    // the case instead of failing an expectation.
    static std::string textOf(wex::GameObject& tip) { return tip.findChild("Text")->GetComponent<wex::Text>()->text(); }
    static float alphaOf(wex::GameObject& tip) { return tip.GetComponent<wex::CanvasGroup>()->alpha(); }

    wex::GameObject* uiRoot = nullptr;
};

TEST_F(ShowPublicTipTest, ATipRisesFadesAndReturnsAfterOneSecond) {
    tips().Show("提现成功");
    ASSERT_NE(container(), nullptr);
    EXPECT_EQ(container()->parent(), uiRoot->child(3));
    ASSERT_EQ(container()->childCount(), 1);
    wex::GameObject& tip = *container()->child(0);
    EXPECT_EQ(textOf(tip), "提现成功");
    EXPECT_EQ(tip.findChild("Text")->GetComponent<wex::Text>()->fontSize(), 30);
    EXPECT_FLOAT_EQ(alphaOf(tip), 1.0f);
    EXPECT_FLOAT_EQ(tip.transform().localPosition().y, 0.0f);

    // The rise is complete at 0.75 s with y at 100, and the alpha has not moved yet.
    world->runFor(0.75);
    EXPECT_NEAR(tip.transform().localPosition().y, 100.0f, 1e-3);
    EXPECT_FLOAT_EQ(alphaOf(tip), 1.0f) << "the fade starts when the rise ends";
    // The clock is now at 0.95 s, just short of the return; the 0.06 s below takes it to 1.01 s.
    world->runFor(0.2);
    EXPECT_EQ(tips().freeTips(), 0);
    world->runFor(0.06);
    EXPECT_EQ(tips().freeTips(), 1);
    EXPECT_FLOAT_EQ(alphaOf(tip), 0.0f);
}

TEST_F(ShowPublicTipTest, TipsShownTogetherAreSeparateAndALaterCallReusesTheFirstReturned) {
    tips().Show("一");
    tips().Show("二");
    ASSERT_EQ(container()->childCount(), 2);
    wex::GameObject* first = container()->child(0);
    // Both tips were shown in the same frame, so halfway through the rise they must stand at the
    // same height.
    world->runFor(0.5);
    EXPECT_FLOAT_EQ(container()->child(0)->transform().localPosition().y,
                    container()->child(1)->transform().localPosition().y);
    // At 1.1 s both tips are past their return, in the order they were shown.
    world->runFor(0.6);
    EXPECT_EQ(tips().freeTips(), 2);

    tips().Show("三");
    EXPECT_EQ(container()->childCount(), 2) << "no new tip while one is free";
    EXPECT_EQ(textOf(*first), "三");
    EXPECT_FLOAT_EQ(first->transform().localPosition().y, 0.0f);
    EXPECT_EQ(tips().freeTips(), 1);
}

TEST_F(ShowPublicTipTest, TheContainerIsMadeOnceAndMovedOnTopOfItsSiblings) {
    tips().Show("a");
    wex::GameObject* made = container();
    // The new object becomes the last sibling, so the second Show has to move the container from
    // index 0 to index 1.
    world->createObject("Other", uiRoot->child(3), true);
    tips().Show("b");
    EXPECT_EQ(container(), made);
    EXPECT_EQ(made->siblingIndex(), uiRoot->child(3)->childCount() - 1);
    EXPECT_EQ(uiRoot->child(3)->childCount(), 2);
}

TEST_F(ShowPublicTipTest, NoUiRootMeansNoToast) {
    wex::destroy(uiRoot);
    world->tick();
    tips().Show("nothing");
    tips().Show("nothing", ShowPublicTip::ShowType::Top_Static);
    EXPECT_EQ(container(), nullptr);
}

TEST_F(ShowPublicTipTest, ANewMainSceneGetsAFreshContainer) {
    tips().Show("old");
    // The old tip is back on the free list when its root goes, so the next Show must not hand out
    // that dead tip.
    world->runFor(1.1);
    wex::destroy(uiRoot);
    world->tick();
    wex::GameObject& again = makeUiRoot();
    tips().Show("new");
    ASSERT_NE(container(), nullptr);
    EXPECT_EQ(container()->parent(), again.child(3));
    EXPECT_EQ(textOf(*container()->child(0)), "new");
}

}  // namespace
