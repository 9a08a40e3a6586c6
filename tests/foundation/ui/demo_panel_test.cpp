// The shipped demo pop-up over the shipped UI root: shown and hidden by its own buttons, with a
// toast, as in the window.
#include "foundation/ui/demo_panel.h"
#include "foundation/ui/foundation_fixture.h"
#include "foundation/ui/show_public_tip.h"
#include "foundation/ui/ui_manager.h"

namespace {

using foundation_test::FoundationFixture;

TEST_F(FoundationFixture, DemoPanelOpensOverTheRootAndItsButtonsToastAndClose) {
    wex::GameObject& root = makeUiRoot();
    world->tick();
    UIManager& ui = UIManager::Instance();
    ui.Show<DemoPanel>(UIType::PopUp);
    DemoPanel* panel = ui.GetBase<DemoPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->gameObject().parent(), root.findChild("PopUp"));
    EXPECT_EQ(panel->type, UIType::PopUp);
    ASSERT_TRUE(panel->pageAnim) << "the window carries the page animator";
    EXPECT_EQ(count("sfx:弹出弹窗"), 1);
    world->runFor(0.3);

    ASSERT_TRUE(panel->toastButton);
    panel->toastButton->press();
    ASSERT_NE(ShowPublicTip::Instance().container(), nullptr);
    EXPECT_EQ(ShowPublicTip::Instance().container()->childCount(), 1);

    panel->closeButton->press();
    EXPECT_EQ(ui.queued().size(), 1u);
    world->runFor(0.3);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(count("sfx:onClick"), 2) << "both are the game's buttons";
}

}  // namespace
