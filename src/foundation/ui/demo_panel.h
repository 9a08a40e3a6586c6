#pragma once
// DemoPanel: a small pop-up to try the panel framework in the window: its close button hides it
// through UIManager and its toast button shows a toast.
#include "foundation/ui/ui_base.h"
#include "platform/ui/button.h"

class DemoPanel : public UIBase {
    WEX_COMPONENT(DemoPanel)
public:
    wex::Ref<wex::Button> closeButton;
    wex::Ref<wex::Button> toastButton;
    int refreshes = 0;

    void OnCreate() override;
    void Refresh() override { ++refreshes; }
};
