// The scene's UI root: registering the panels placed in the scene, handing over its layer roots
// and camera, opening the level, and the input mask.
#include "foundation/ui/ui_manager.h"
#include "foundation/ui/ui_root.h"
#include "platform/assets/component_registry.h"
#include "platform/camera/camera.h"
#include "foundation/ui/foundation_fixture.h"

namespace {

using foundation_test::FoundationFixture;

// Checks what the UI root does in its first frame and when it goes away, using two empty panel
// classes that serve only as distinct keys. The panels are placed in the scene and listed on the
// root before the first tick. That tick registers and hides them, hands the layer roots and the
// camera to the manager, and then reports the start through a hook that the fixture counts.
class GamePanel : public UIBase {
    WEX_COMPONENT(GamePanel)
};
class ServicePop : public UIBase {
    WEX_COMPONENT(ServicePop)
};

class UIRootTest : public FoundationFixture {
protected:
    UIRootTest() {
        wex::ComponentRegistry::add<GamePanel>();
        wex::ComponentRegistry::add<ServicePop>();
        // The hook is static and captures this fixture, so the destructor must clear it; otherwise
        // the next root to start would call into a dead object.
        UIRoot::onStarted = [this] { ++levelsOpened; };
    }
    ~UIRootTest() override { UIRoot::onStarted = nullptr; }

    // The shipped UI root with scene panels placed under its Fixed layer.
    wex::GameObject& rootWithPanels(std::vector<std::string> classes) {
        // Call this before the first tick, because the root reads its panel list when it starts.
        wex::GameObject& root = makeUiRoot();
        UIRoot& r = root.RequireComponent<UIRoot>();
        for (auto& c : classes) {
            auto* go = world->createObject(c, root.findChild("Fixed"), true);
            // Any name other than GamePanel yields a ServicePop, though the object still carries
            // the name given.
            UIBase* panel = c == "GamePanel" ? static_cast<UIBase*>(&go->AddComponent<GamePanel>())
                                             : static_cast<UIBase*>(&go->AddComponent<ServicePop>());
            r.m_AllUIs.emplace_back(panel);
        }
        return root;
    }

    int levelsOpened = 0;
};

TEST_F(UIRootTest, StartRegistersScenePanelsByTypeHidesThemAndOpensTheLevel) {
    // The main camera must exist before the root starts, since its orthographic size of 7.5 is
    // expected on the UI camera afterwards.
    auto* mainCam = world->createObject("Main Camera");
    mainCam->setTag("MainCamera");
    mainCam->AddComponent<wex::Camera>().setOrthographicSize(7.5f);
    wex::GameObject& root = rootWithPanels({"GamePanel", "ServicePop"});
    world->tick();

    UIManager& ui = UIManager::Instance();
    GamePanel* game = ui.GetBase<GamePanel>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->gameObject().name(), "GamePanel");
    // The panel is already transparent after the first tick; its object is switched off only after
    // the delay checked at the end.
    EXPECT_FLOAT_EQ(game->canvasGroup->alpha(), 0.0f);
    EXPECT_NE(ui.GetBase<ServicePop>(), nullptr);
    EXPECT_TRUE(ui.queued().empty()) << "the scene panels are hidden without the queue";

    EXPECT_EQ(&ui.fixedRoot->gameObject(), root.findChild("Fixed"));
    EXPECT_EQ(&ui.normalRoot->gameObject(), root.findChild("Normal"));
    EXPECT_EQ(&ui.popupRoot->gameObject(), root.findChild("PopUp"));
    ASSERT_TRUE(ui.uiCamera);
    EXPECT_FLOAT_EQ(ui.uiCamera->orthographicSize(), 7.5f);
    EXPECT_EQ(levelsOpened, 1);

    // Runs past the 0.2 s that a hidden panel stays active.
    world->runFor(0.25);
    EXPECT_FALSE(game->gameObject().activeSelf());
}

TEST_F(UIRootTest, AClassListedTwiceEndsTheStartBeforeTheLevelOpens) {
    // Both panels have the same type name and so the same key. The start stops at the second one,
    // yet the tick itself returns normally and only the missing level shows it.
    rootWithPanels({"GamePanel", "GamePanel"});
    world->tick();
    EXPECT_EQ(levelsOpened, 0);
}

TEST_F(UIRootTest, DestroyingTheRootClearsTheRegistry) {
    wex::GameObject& root = rootWithPanels({"ServicePop"});
    world->tick();
    ASSERT_NE(UIManager::Instance().GetBase<ServicePop>(), nullptr);
    // The registry is static to the process, so entries left behind would point at panels of a
    // dead scene.
    wex::destroy(&root);
    world->tick();
    EXPECT_TRUE(UIManager::Instance().registeredKeys().empty());
}

TEST_F(UIRootTest, MaskBlocksInputUntilOneHideUndoesEveryShow) {
    makeUiRoot();
    world->tick();
    UIRoot& r = UIRoot::Instance();
    EXPECT_FALSE(r.IsMaskShown());
    r.ShowMask();
    // Shows are not counted: after two of them a single hide has to release the input.
    r.ShowMask();
    world->tick();
    auto& events = world->service<wex::EventSystem>();
    // The point is the middle of the canvas.
    EXPECT_TRUE(events.isPointerOverUI({375, 667}));
    r.HideMask();
    world->tick();
    EXPECT_FALSE(r.IsMaskShown());
    EXPECT_FALSE(events.isPointerOverUI({375, 667}));
}

}  // namespace
