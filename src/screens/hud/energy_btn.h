#pragma once
// EnergyBtn: on the HUD's energy button; its pop-out and pull-back animation calls these two to
// play their sounds.
#include "platform/scene/component.h"

class EnergyBtn : public wex::Component {
    WEX_COMPONENT(EnergyBtn)
public:
    void PlayBig();
    void PlaySmall();
};
