// The HUD's props and energy bar on the real level engine: the shipped template's prop bubble and
// energy bar, a meteor strike aimed through the mask clearing real pieces and charging the bar,
// and the +10 steps prop reaching the engine's step counter.
#include "platform/input/input.h"
#include "screens/hud/engine_hud_fixture.h"

namespace {

using hud_test::EngineHudTest;

TEST_F(EngineHudTest, AMeteorStrikeAimedThroughTheMaskClearsRealPiecesAndChargesTheBar) {
    wex::DataManager::Instance().data.addBombN = 1;
    GamePanel& hud = bootAt(6);
    world.tick();
    world.runFor(8.0);  // the first board falls in and settles
    ASSERT_FALSE(gm->OverGame);
    const std::size_t before = gm->colorBalls.size();
    ASSERT_GT(before, 0u);

    hud.bombBtn->onClick().invoke();
    ASSERT_EQ(hud.inputPos, 1);
    // Aim at the middle of the screen, where the settled board lies.
    wex::Input::get().injectPointerMove(wex::Vec2{375, 500});
    hud.maskBtn->onClick().invoke();
    world.runFor(1.75);
    EXPECT_EQ(wex::DataManager::Instance().data.addBombN, 0);
    EXPECT_EQ(hud.bombText->text(), "+");
    EXPECT_GT(gm->EliminatPower.value(), 0) << "every piece the strike met adds to the energy";
    world.runFor(1.6);
    EXPECT_GT(hud.EnergImg->fillAmount(), 0.0f) << "the bar shows the energy from unlocked level 6 on";
    EXPECT_EQ(hud.inputPos, 0);
    EXPECT_FALSE(UIManager::Instance().root->IsMaskShown());
}

TEST_F(EngineHudTest, TheStepsPropAddsTenStepsToTheEngine) {
    wex::DataManager::Instance().data.addStepN = 1;
    GamePanel& hud = bootAt(3);
    world.tick();
    const int before = gm->RemainingSteps.value();
    hud.stepBtn->onClick().invoke();
    world.runFor(3.2);
    EXPECT_EQ(gm->RemainingSteps.value(), before + 10);
    EXPECT_EQ(hud.RemainingStepsText->text(), std::to_string(before + 10));
}

}  // namespace
