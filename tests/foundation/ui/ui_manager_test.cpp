// The panel framework on the real engine layer: panels made from templates, their layers, the
// show forms, hiding with its 0.2 s deactivation, and the queue of hidden panels.
#include <array>

#include "foundation/ui/ui_manager.h"
#include "foundation/ui/ui_root.h"
#include "platform/assets/component_registry.h"
#include "foundation/ui/foundation_fixture.h"

namespace {

using foundation_test::FoundationFixture;
using wex::GameObject;

// A panel that notes its calls in order.
class NotingPanel : public UIBase {
public:
    // The base Show and Hide run before the entry is added, so a name in this list means that the
    // base call has already finished.
    std::vector<std::string> calls;
    // Holds the data of the latest data-form Show, so a case can check that it arrived with its
    // type intact.
    std::any lastData;
    void Show() override {
        UIBase::Show();
        calls.push_back("Show");
    }
    void Show(const std::any& data) override {
        UIBase::Show(data);
        lastData = data;
        calls.push_back("ShowData");
    }
    // Only notes the call and does not pass it on to the base class.
    void Refresh() override { calls.push_back("Refresh"); }
    void Hide() override {
        UIBase::Hide();
        calls.push_back("Hide");
    }
};

class MainPanel : public NotingPanel {
    WEX_COMPONENT(MainPanel)
};
class RewardPop : public NotingPanel {
    WEX_COMPONENT(RewardPop)
};
class ExitPanel : public NotingPanel {
    WEX_COMPONENT(ExitPanel)
};
// Registered as a class but given no template by the fixture. The missing-template case relies on
// that, and the animator case writes its own templates.
class AnimPanel : public NotingPanel {
    WEX_COMPONENT(AnimPanel)
};

// Eleven distinct classes for the queue.
constexpr std::array<std::string_view, 11> kQueueNames = {"Q0", "Q1", "Q2", "Q3", "Q4", "Q5",
                                                          "Q6", "Q7", "Q8", "Q9", "Q10"};
// The type name comes from the table by index, so each N is a separate class with its own key. An
// N of 11 or more does not compile, since the name is read in a constant expression.
template <int N>
class QPanel : public UIBase {
public:
    static constexpr std::string_view kTypeName = kQueueNames[N];
    std::string_view typeName() const override { return kTypeName; }
};

// The fold registers one class for each number in the sequence, in order.
template <int... N>
void registerQueuePanels(std::integer_sequence<int, N...>) {
    (wex::ComponentRegistry::add<QPanel<N>>(), ...);
}

// Sets up what a Show needs: a registered class, a template under the same name, and a UI root
// that has already started. The cases then call the manager by panel type, step the clock where a
// fade or the delayed deactivation matters, and read back the registry, the queue, the layers and
// the calls the panels noted.
class UIManagerTest : public FoundationFixture {
protected:
    UIManagerTest() {
        wex::ComponentRegistry::add<MainPanel>();
        wex::ComponentRegistry::add<RewardPop>();
        wex::ComponentRegistry::add<ExitPanel>();
        wex::ComponentRegistry::add<AnimPanel>();
        // The sequence runs from 0 to 10 and must match the length of the name table, because
        // templates are written from the table and classes are registered from the sequence.
        registerQueuePanels(std::make_integer_sequence<int, 11>{});
        for (auto name : {"MainPanel", "RewardPop", "ExitPanel"}) writePanel(name);
        for (auto name : kQueueNames) writePanel(std::string(name));
        uiRoot = &makeUiRoot();
        world->tick();  // UIRoot starts and hands over its layer roots
    }
    UIManager& ui() { return UIManager::Instance(); }
    GameObject* layer(const char* name) { return uiRoot->findChild(name); }

    // Each panel is shown and hidden before the next one is touched. The hides therefore happen in
    // the order of N, and the highest N is the most recently hidden.
    template <int... N>
    void showAndHideAll(std::integer_sequence<int, N...>) {
        ((ui().Show<QPanel<N>>(UIType::PopUp), ui().Hide<QPanel<N>>()), ...);
    }

    GameObject* uiRoot = nullptr;
};

TEST_F(UIManagerTest, FirstShowMakesThePanelFromItsTemplateAndLaterShowsReuseIt) {
    ui().Show<ExitPanel>(UIType::PopUp);
    ui().Show<RewardPop>(UIType::PopUp);
    ExitPanel* exit = ui().GetBase<ExitPanel>();
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->gameObject().name(), "ExitPanel(Clone)");
    EXPECT_EQ(exit->gameObject().parent(), layer("PopUp"));
    EXPECT_EQ(exit->transform().siblingIndex(), 0);  // RewardPop came after it

    ui().Show<ExitPanel>(UIType::PopUp);
    EXPECT_EQ(ui().GetBase<ExitPanel>(), exit);
    // Both shows refresh the panel, the one that made it and the one that reused it.
    EXPECT_EQ(exit->calls, (std::vector<std::string>{"Show", "Refresh", "Show", "Refresh"}));
    EXPECT_EQ(exit->transform().siblingIndex(), 1) << "a show brings the panel in front of its layer";
    EXPECT_EQ(layer("PopUp")->childCount(), 2);
}

TEST_F(UIManagerTest, EachTypeAnchorsUnderItsLayerRootKeepingTheTemplatesRectangle) {
    struct Case {
        UIType type;
        const char* parent;
    };
    for (Case c : {Case{UIType::Normal, "Normal"}, Case{UIType::Fixed, "Fixed"}, Case{UIType::PopUp, "PopUp"},
                   Case{UIType::None, nullptr}}) {
        // A panel stays in the layer of its first show, so the last round's panel has to go before
        // another type can be tried. In the first round there is nothing to destroy and the call
        // does nothing.
        ui().Destroy("MainPanel");
        ui().Show<MainPanel>(c.type);
        MainPanel* p = ui().GetBase<MainPanel>();
        ASSERT_NE(p, nullptr);
        // The type None has no layer root of its own; the panel then hangs directly under the UI
        // root.
        GameObject* expected = c.parent ? layer(c.parent) : uiRoot;
        EXPECT_EQ(p->gameObject().parent(), expected) << static_cast<int>(c.type);
        auto* rect = p->gameObject().rectTransform();
        EXPECT_EQ(rect->sizeDelta(), (wex::Vec2{300, 200}));
        EXPECT_EQ(rect->localScale(), (wex::Vec3{0.5f, 0.5f, 0.5f}));
        EXPECT_EQ(rect->localPosition(), (wex::Vec3{}));
    }
}

TEST_F(UIManagerTest, APanelKeepsTheLayerOfItsFirstShow) {
    ui().Show<ExitPanel>(UIType::PopUp);
    // The panel already exists, so the new type does not move it to another layer.
    ui().Show<ExitPanel>(UIType::Fixed);
    EXPECT_EQ(ui().GetBase<ExitPanel>()->gameObject().parent(), layer("PopUp"));
}

TEST_F(UIManagerTest, DataFormShowsAtOnceLeavesTheQueueButDoesNotComeToTheFront) {
    ui().Show<RewardPop>(UIType::PopUp, 0);
    ui().Show<ExitPanel>(UIType::PopUp);
    ui().Hide<RewardPop>();
    // The hidden panel is waiting in the queue, which gives the data form below something to take
    // out.
    ASSERT_EQ(ui().queued().size(), 1u);

    ui().Show<RewardPop>(UIType::PopUp, std::string("+50"));
    RewardPop* pop = ui().GetBase<RewardPop>();
    // any_cast needs the exact stored type, which is why the call above passes a std::string and
    // not a bare literal.
    EXPECT_EQ(std::any_cast<std::string>(pop->lastData), "+50");
    EXPECT_TRUE(ui().queued().empty());
    // ExitPanel was shown later and is still in front; a plain Show would have moved this panel to
    // index 1.
    EXPECT_EQ(pop->transform().siblingIndex(), 0);
    EXPECT_FLOAT_EQ(pop->canvasGroup->alpha(), 1.0f) << "no fade in the data form";
    EXPECT_TRUE(pop->canvasGroup->interactable());
}

TEST_F(UIManagerTest, ShowPopUpCallbackSeesThePanelAfterShowAndRefresh) {
    std::vector<std::string> seen;
    // The callback copies the list while it runs, so the copy holds just what had happened by that
    // moment.
    ExitPanel& p = ui().ShowPopUp<ExitPanel>(std::function<void(ExitPanel&)>([&](ExitPanel& e) { seen = e.calls; }), "");
    EXPECT_EQ(seen, (std::vector<std::string>{"Show", "Refresh"}));
    EXPECT_EQ(p.gameObject().parent(), layer("PopUp"));
}

TEST_F(UIManagerTest, ShowFadesInAndHideDeactivatesAfterTwoTenths) {
    ui().Show<ExitPanel>(UIType::PopUp);
    ExitPanel* p = ui().GetBase<ExitPanel>();
    EXPECT_FLOAT_EQ(p->canvasGroup->alpha(), 0.0f) << "the fade starts from the template's alpha";
    world->runFor(0.2);
    EXPECT_FLOAT_EQ(p->canvasGroup->alpha(), 1.0f);

    ui().Hide<ExitPanel>();
    // Hiding has no fade: the alpha and the input flags change at once, and only the deactivation
    // waits.
    EXPECT_FLOAT_EQ(p->canvasGroup->alpha(), 0.0f);
    EXPECT_FALSE(p->canvasGroup->interactable());
    EXPECT_FALSE(p->canvasGroup->blocksRaycasts());
    // At 60 frames a second 11 frames are about 0.183 s, and the twelfth reaches 0.2 s.
    world->runFrames(11);
    EXPECT_TRUE(p->gameObject().activeSelf()) << "still active just before 0.2 s";
    world->runFrames(1);
    EXPECT_FALSE(p->gameObject().activeSelf());
}

TEST_F(UIManagerTest, ShownAgainWithinTheDeactivationDelayStaysActive) {
    ui().Show<ExitPanel>(UIType::PopUp);
    world->runFor(0.2);
    ui().Hide<ExitPanel>();
    // Half of the 0.2 s delay has passed, so the deactivation is still pending when the panel is
    // shown again.
    world->runFor(0.1);
    ui().Show<ExitPanel>(UIType::PopUp);
    // Runs well past the moment the first hide would have switched the object off; a deactivation
    // left pending would show here.
    world->runFor(0.5);
    ExitPanel* p = ui().GetBase<ExitPanel>();
    EXPECT_TRUE(p->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(p->canvasGroup->alpha(), 1.0f);
}

TEST_F(UIManagerTest, HideStopsARunningShowFade) {
    ui().Show<ExitPanel>(UIType::PopUp);
    // A quarter of the 0.2 s fade is done, so the tween is still running when Hide sets the alpha
    // to 0.
    world->runFor(0.05);
    ui().Hide<ExitPanel>();
    // A fade that was still alive would lift the alpha again within these frames.
    world->runFrames(5);
    ExitPanel* p = ui().GetBase<ExitPanel>();
    EXPECT_FLOAT_EQ(p->canvasGroup->alpha(), 0.0f);
}

TEST_F(UIManagerTest, QueueKeepsTheTenMostRecentlyHiddenAndEveryTemplatePanelStaysRegistered) {
    // Eleven hides for ten places: Q0 was hidden first and drops out when Q10 comes in.
    showAndHideAll(std::make_integer_sequence<int, 11>{});
    auto queued = ui().queued();
    ASSERT_EQ(queued.size(), 10u);
    EXPECT_EQ(queued.front()->typeName(), "Q10");
    EXPECT_EQ(queued.back()->typeName(), "Q1");
    // Gives a destruction time to take effect, so the lookups below would notice one.
    world->tick();
    EXPECT_NE(ui().GetBase<QPanel<0>>(), nullptr) << "a clone's name matches no key, so it is kept";
    EXPECT_NE(ui().GetBase<QPanel<5>>(), nullptr);
    EXPECT_EQ(ui().registeredKeys().size(), 11u);

    GameObject* first = &ui().GetBase<QPanel<0>>()->gameObject();
    ui().Show<QPanel<0>>(UIType::PopUp);
    EXPECT_EQ(&ui().GetBase<QPanel<0>>()->gameObject(), first) << "reused, not loaded again";
}

TEST_F(UIManagerTest, HidingAQueuedPanelAgainMovesItToTheFrontOnce) {
    ui().Show<ExitPanel>(UIType::PopUp);
    ui().Show<MainPanel>(UIType::Normal);
    ui().Hide<ExitPanel>();
    ui().Hide<MainPanel>();
    // ExitPanel is already queued behind MainPanel. It must move to the front, not be entered a
    // second time, which would make three entries.
    ui().Hide<ExitPanel>();
    auto queued = ui().queued();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0]->typeName(), "ExitPanel");
    EXPECT_EQ(queued[1]->typeName(), "MainPanel");
}

TEST_F(UIManagerTest, AScenePanelNamedAfterItsClassIsDestroyedWhenItLeavesTheQueueAndLoadsAgainLater) {
    // The object's name equals its key "Q0", while a panel made from a template is called
    // "Q0(Clone)". That match decides whether a panel leaving the queue is destroyed.
    GameObject* scenePanel = world->createObject("Q0", layer("Normal"), true);
    auto& q0 = scenePanel->AddComponent<QPanel<0>>();
    ui().Register(q0.typeName(), q0);
    // The handle can be asked after the object is gone, where the plain reference q0 would dangle.
    wex::Ref<UIBase> held(&q0);

    // Q0 is already registered, so its show uses the scene object. It is the first one hidden and
    // is pushed out by the eleventh hide.
    showAndHideAll(std::make_integer_sequence<int, 11>{});
    // The registry forgets the panel at once; the check on the object itself waits for the tick.
    EXPECT_EQ(ui().GetBase<QPanel<0>>(), nullptr);
    world->tick();
    EXPECT_FALSE(held) << "destroyed, and the handle reads as missing";

    ui().Show<QPanel<0>>(UIType::Normal);
    ASSERT_NE(ui().GetBase<QPanel<0>>(), nullptr);
    EXPECT_EQ(ui().GetBase<QPanel<0>>()->gameObject().name(), "Q0(Clone)");
}

TEST_F(UIManagerTest, UnregisteredClassesAreNeverLoadedByTheLookupForms) {
    ui().Hide<ExitPanel>();
    ui().Refresh<ExitPanel>();
    // A junk value, never dereferenced, shows that a failed lookup overwrites the pointer with
    // null and does not just leave it alone.
    ExitPanel* out = reinterpret_cast<ExitPanel*>(1);
    EXPECT_FALSE(ui().TryGetBase(out));
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(ui().GetBase<ExitPanel>(), nullptr);
    EXPECT_TRUE(ui().queued().empty());
    // None of the calls above may have created a panel as a side effect.
    EXPECT_EQ(layer("PopUp")->childCount(), 0);
}

TEST_F(UIManagerTest, RefreshAndTryGetBaseReachARegisteredPanel) {
    ui().Show<ExitPanel>(UIType::PopUp);
    ui().Refresh<ExitPanel>();
    ExitPanel* out = nullptr;
    ASSERT_TRUE(ui().TryGetBase(out));
    EXPECT_EQ(out->calls.back(), "Refresh");
    // One refresh comes from the Show and one from the direct call.
    EXPECT_EQ(std::count(out->calls.begin(), out->calls.end(), "Refresh"), 2);
}

TEST_F(UIManagerTest, MissingOrBrokenTemplatesFailTheShowAndRegisterNothing) {
    EXPECT_THROW(ui().Show<AnimPanel>(UIType::PopUp), wex::GameError);
    EXPECT_EQ(ui().GetBase<AnimPanel>(), nullptr);

    // This template can be found but lists no components, so the object made from it has no panel
    // to register.
    writeTemplate("Prefabs/UI/AnimPanel", R"({"name": "AnimPanel", "rect": {}})");
    EXPECT_THROW(ui().Show<AnimPanel>(UIType::PopUp), wex::GameError);
    EXPECT_EQ(ui().GetBase<AnimPanel>(), nullptr);
}

TEST_F(UIManagerTest, PageAnimatorPlaysOpenWithItsSoundAndClose) {
    // Builds the text of a child with an animator. Idle is listed first, so finding Open as the
    // current state means that it was actually played.
    auto animChild = [](const char* name) {
        return std::string(R"({"name": ")") + name +
               R"(", "rect": {}, "components": [{"type": "Animator", "fields": {"states": [{"name": "Idle"}, {"name": "Open"}, {"name": "Close"}]}}]})";
    };
    struct Case {
        std::string children;
        bool animated;
    };
    // The animator may sit on the first or the second child. With two plain children, or with
    // none, the panel opens with no animator and no sound.
    for (const Case& c : {Case{"[" + animChild("Page") + "]", true},
                          Case{R"([{"name": "Plain", "rect": {}}, )" + animChild("Page") + "]", true},
                          Case{R"([{"name": "A", "rect": {}}, {"name": "B", "rect": {}}])", false},
                          Case{"[]", false}}) {
        // Without this the next Show would reuse the registered panel and never read the rewritten
        // template.
        ui().Destroy("AnimPanel");
        writePanel("AnimPanel", c.children);
        // The count below must cover this round's Show alone.
        sounds.clear();
        ui().Show<AnimPanel>(UIType::PopUp);
        AnimPanel* p = ui().GetBase<AnimPanel>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(static_cast<bool>(p->pageAnim), c.animated) << c.children;
        EXPECT_EQ(count("sfx:弹出弹窗"), c.animated ? 1 : 0) << c.children;
        if (!c.animated) continue;
        EXPECT_EQ(p->pageAnim->currentState(), "Open");
        ui().Hide<AnimPanel>();
        EXPECT_EQ(p->pageAnim->currentState(), "Close");
    }
}

TEST_F(UIManagerTest, DestroyByNameRemovesAndDestroysClearOnlyForgets) {
    ui().Show<ExitPanel>(UIType::PopUp);
    ui().Show<MainPanel>(UIType::Normal);
    wex::Ref<UIBase> exit(ui().GetBase<ExitPanel>());
    ui().Destroy("ExitPanel");
    // An unknown name is ignored.
    ui().Destroy("NoSuchPanel");
    world->tick();
    EXPECT_FALSE(exit);
    EXPECT_EQ(ui().GetBase<ExitPanel>(), nullptr);

    // Clear makes the lookup return null, so a handle taken beforehand is the only way to see that
    // the object survives.
    wex::Ref<UIBase> main(ui().GetBase<MainPanel>());
    ui().Hide<MainPanel>();
    ui().Clear();
    world->tick();
    EXPECT_TRUE(main) << "Clear destroys nothing";
    EXPECT_EQ(ui().GetBase<MainPanel>(), nullptr);
    EXPECT_EQ(ui().queued().size(), 1u) << "the queue is left as it was";
}

TEST_F(UIManagerTest, ShowOfTheCurrentNormalPanelHidesThePreviousOne) {
    ui().Show<MainPanel>(UIType::Normal);
    ui().Show<ExitPanel>(UIType::Normal);
    world->runFor(0.2);
    // The form of Show without a type goes by the panel's own type field, so the case sets it on
    // both panels first.
    ui().GetBase<ExitPanel>()->type = UIType::Normal;
    ui().GetBase<MainPanel>()->type = UIType::Normal;
    // MainPanel becomes the current normal panel here; the next call hides it and puts ExitPanel
    // in its place.
    ui().Show<MainPanel>();
    ui().Show<ExitPanel>();
    EXPECT_EQ(ui().GetBase<MainPanel>()->calls.back(), "Hide");
    EXPECT_EQ(ui().currentNormalUI.get(), ui().GetBase<ExitPanel>());
}

}  // namespace
