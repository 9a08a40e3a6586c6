// A tip handed out again in the very frame it comes back must not keep its last use's motion.
#include "foundation/ui/show_public_tip.h"
#include "foundation/ui/foundation_fixture.h"
#include "platform/time/timer_service.h"
#include "platform/ui/canvas_group.h"

namespace {

using foundation_test::FoundationFixture;

class ShowPublicTipReviewTest : public FoundationFixture {
protected:
    ShowPublicTipReviewTest() {
        makeUiRoot();
        world->tick();
    }
};

TEST_F(ShowPublicTipReviewTest, ATipReusedInTheFrameItReturnsStaysVisibleAndRisesAgain) {
    ShowPublicTip::Instance().Show("一");
    // Due with the tip's own return, and made after it: it runs right after the tip is free again.
    wex::timers(*world).after(ShowPublicTip::kRecycleSeconds, [] { ShowPublicTip::Instance().Show("二"); });
    world->runFor(ShowPublicTip::kRecycleSeconds);
    wex::GameObject* container = ShowPublicTip::Instance().container();
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->childCount(), 1) << "the returned tip is reused";
    wex::GameObject& tip = *container->child(0);
    world->tick();
    EXPECT_FLOAT_EQ(tip.GetComponent<wex::CanvasGroup>()->alpha(), 1.0f);
    world->runFor(ShowPublicTip::kRiseSeconds);
    EXPECT_NEAR(tip.transform().localPosition().y, ShowPublicTip::kRiseTo, 1e-3);
}

}  // namespace
