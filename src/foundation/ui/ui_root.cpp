/*
 * Connects the scene's UI objects to UIManager: Start registers and hides the listed panels, then
 * hands over the layer roots and camera, and OnDestroy empties the registry.
 */
#include "foundation/ui/ui_root.h"

#include "foundation/ui/ui_manager.h"
#include "platform/ui/canvas.h"

void UIRoot::Awake() {
    if (auto* canvas = GetComponent<wex::Canvas>(); canvas && uiCamera) canvas->setCamera(uiCamera.get());
}

void UIRoot::Start() {
    UIManager& manager = world().service<UIManager>();
    for (auto& ref : m_AllUIs) {
        UIBase* ui = ref.get();
        if (!ui) continue;
        // The key is the class the component reports, never a parse of its printed form.
        manager.Register(ui->typeName(), *ui);
        ui->Hide();
    }
    manager.root = this;
    manager.fixedRoot = fixedRoot;
    manager.normalRoot = normalRoot;
    manager.popupRoot = popupRoot;
    manager.uiCamera = uiCamera;
    if (wex::Camera* ui = uiCamera.get())
        if (wex::Camera* main = wex::Camera::main(world())) ui->setOrthographicSize(main->orthographicSize());
    // This must stay last: the callback may show panels, and they need the layer roots assigned
    // above.
    if (onStarted) onStarted();
}

void UIRoot::OnDestroy() {
    // findService may return null, so teardown copes with a world that has no UIManager.
    if (auto* manager = world().findService<UIManager>()) manager->Clear();
}

void UIRoot::ShowMask() {
    if (auto* m = mask.get()) m->gameObject().SetActive(true);
}

void UIRoot::HideMask() {
    if (auto* m = mask.get()) m->gameObject().SetActive(false);
}

bool UIRoot::IsMaskShown() const {
    auto* m = mask.get();
    return m && m->gameObject().activeSelf();
}
