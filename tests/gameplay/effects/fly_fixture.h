#pragma once
// A main-scene world for the fly effects: the shipped UI root (canvas, layer roots, UI camera),
// the pool root with the four shipped pools, and a main camera tagged "MainCamera", all at the
// design size. At the cameras' resting places one world unit is 100 canvas units, so the board
// point (2, 6) and the UI point (2, 6) are both the panel-local point (200, 600).
#include <gtest/gtest.h>

#include "foundation/pool/pool.h"
#include "foundation/ui/foundation_fixture.h"
#include "foundation/ui/ui_manager.h"
#include "platform/camera/camera.h"

namespace fly_test {

// Stands in for the HUD: a panel registered under the HUD's class name.
class HudStandIn : public UIBase {
    WEX_COMPONENT(HudStandIn)
};

inline constexpr float kFrame = 1.0f / 60.0f;

inline int framesFor(double seconds) {
    return static_cast<int>(seconds * 60.0 + 0.5);
}

class FlyFixture : public foundation_test::FoundationFixture {
protected:
    FlyFixture() {
        auto& lib = world->service<wex::TemplateLibrary>();
        lib.instantiateRoots(*lib.load("Prefabs/Pool"));
        uiRoot = &makeUiRoot();
        wex::GameObject* cam = world->createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition(wex::Vec3{0, 0, -10});
        mainCamera = &cam->AddComponent<wex::Camera>();
        board = world->createObject("Board");
        world->tick();
    }

    // Registers a HUD stand-in under the Fixed layer, `offset` canvas units off the centre.
    wex::Transform& addHud(wex::Vec2 offset = {}) {
        UIManager& ui = UIManager::Instance();
        wex::GameObject* go = world->createObject("GamePanel", &ui.fixedRoot.get()->gameObject(), true);
        go->rectTransform()->setAnchoredPosition(offset);
        ui.Register("GamePanel", go->AddComponent<HudStandIn>());
        return go->transform();
    }

    // The object most recently handed out by a pool among the children of `parent`.
    static wex::Transform* lastChild(wex::Transform& parent) {
        return parent.childCount() ? parent.child(parent.childCount() - 1) : nullptr;
    }

    wex::Transform& uiRootTransform() { return uiRoot->transform(); }

    wex::GameObject* uiRoot = nullptr;
    wex::Camera* mainCamera = nullptr;
    wex::GameObject* board = nullptr;
};

}  // namespace fly_test
