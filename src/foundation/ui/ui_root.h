#pragma once
// UIRoot: the main scene's UI root. It carries the canvas, the layer roots (Normal, Fixed,
// PopUp), the UI camera and the full-screen input-blocking mask, and lists the panels placed in
// the scene.
//
// Before its first frame it registers each listed panel under its class name and hides it, hands
// UIManager the root, the layer roots and the UI camera, gives the UI camera the main camera's
// orthographic size, and then opens the current level through onStarted (the level engine
// installs it; the app opens straight into a level). A class listed twice is a GameError that
// ends the start before the level opens. When it is destroyed the panel registry is cleared.
//
// The mask is not counted: one HideMask undoes any number of ShowMask calls.
#include <functional>
#include <vector>

#include "foundation/core/scene_singleton.h"
#include "foundation/ui/ui_base.h"
#include "platform/camera/camera.h"

class UIRoot : public SceneSingleton<UIRoot> {
    WEX_COMPONENT(UIRoot)
public:
    std::vector<wex::Ref<UIBase>> m_AllUIs;
    wex::Ref<wex::Transform> root;
    wex::Ref<wex::Transform> normalRoot, fixedRoot, popupRoot;
    wex::Ref<wex::Camera> uiCamera;
    wex::Ref<wex::Transform> mask;

    void ShowMask();
    void HideMask();
    bool IsMaskShown() const;

    // Opens the current level once the UI is set up (GameManager.LoadLevel); installed by the
    // level engine. Nothing happens while it is empty.
    static inline std::function<void()> onStarted;

protected:
    // The canvas on this object is seen through the UI camera.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool wantsUpdate() const override { return false; }
};
