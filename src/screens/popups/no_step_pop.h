#pragma once
// NoStepPop: the out-of-steps pop-up the HUD opens when a level runs out of steps. For now it is a
// plain panel that tells the player and closes: its offer of ten more steps for a video and the
// road on to the restart pop-up come with the fail pop-ups.
#include "foundation/ui/ui_base.h"
#include "platform/ui/button.h"

class NoStepPop : public UIBase {
    WEX_COMPONENT(NoStepPop)
public:
    wex::Ref<wex::Button> closeBtn;

    void OnCreate() override;
};
