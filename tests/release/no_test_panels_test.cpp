// A build without the testers' panels (the release preset): the "QA" buttons are gone from the HUD
// and the main screen, no opener or eCPM overlay link is installed, no panel reader is registered
// and the app says it has no test panels. Registered only in such a build.
#include <gtest/gtest.h>

#include "app/real_boot_fixture.h"
#include "app/test_panels_boot.h"
#include "platform/assets/component_registry.h"
#include "screens/main/main_panel.h"
#include "screens/qa/test_panel_links.h"

namespace {

class NoTestPanelsTest : public RealBootTest {
protected:
    void leaveLevel() {
        GamePanel* hud = UIManager::Instance().GetBase<GamePanel>();
        ASSERT_TRUE(hud && hud->nextBtn);
        hud->nextBtn->onClick().invoke();
        runFor(0.5);
        ASSERT_TRUE(shown<MainPanel>());
    }
};


TEST_F(NoTestPanelsTest, NeitherScreenHasAQaButtonAndNothingLeadsToATestPanel) {
    boot({.level = 1});
    world.tick();
    GamePanel* hud = UIManager::Instance().GetBase<GamePanel>();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->qaBtn.get(), nullptr) << "the HUD's QA button is gone";
    EXPECT_EQ(ui<GamePanel>("qaBtn"), nullptr);
    leaveLevel();
    EXPECT_EQ(ui<MainPanel>("QaParent"), nullptr) << "the main screen's QA button is gone";
    EXPECT_FALSE(wex::app::testPanelsBuilt());
    EXPECT_FALSE(TestPanelLinks::openTestPanel);
    EXPECT_FALSE(ConfigMgrLinks::Get().ecpmPanelShown);
    EXPECT_FALSE(ConfigMgrLinks::Get().refrishEcpmPanel);
    EXPECT_FALSE(wex::ComponentRegistry::has("GameQAPanel"));
    EXPECT_FALSE(wex::ComponentRegistry::has("EcpmPanel"));
}

}  // namespace
