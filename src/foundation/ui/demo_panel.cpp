#include "foundation/ui/demo_panel.h"

#include "foundation/ui/show_public_tip.h"
#include "foundation/ui/ui_manager.h"

void DemoPanel::OnCreate() {
    UIBase::OnCreate();
    // Wired once, when the panel is made; the panel is reused by every later show.
    if (auto* b = closeButton.get()) b->onClick().addListener([] { UIManager::Instance().Hide<DemoPanel>(); });
    if (auto* b = toastButton.get()) b->onClick().addListener([] { ShowPublicTip::Instance().Show("你好，这是一条提示"); });
}
