#include "screens/popups/no_step_pop.h"

#include "foundation/ui/ui_manager.h"

void NoStepPop::OnCreate() {
    UIBase::OnCreate();
    // Wired once, when the panel is made; every later show reuses it.
    if (auto* b = closeBtn.get()) b->onClick().addListener([] { UIManager::Instance().Hide<NoStepPop>(); });
}
