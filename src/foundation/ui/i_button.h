#pragma once
// IButton: the game's standard button. A click plays "onClick" and makes the button's image
// deaf to the pointer for 0.2 s, so a second tap within 0.2 s is not taken; its own listener
// runs before any a panel adds. Pressing scales it to 0.8 in 0.1 s; releasing bounces it to 1.1,
// 0.9 and 1 (0.1, 0.1 and 0.05 s, linear).
#include "platform/time/timer_service.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"

class IButton : public wex::Button {
    WEX_COMPONENT(IButton)
public:
    static constexpr double kDeafSeconds = 0.2;

    IButton();

    // Not used by the game; kept with the button's authored fields.
    bool CanClick = true;

    void onPointerDown(const wex::PointerEventData& e) override;
    void onPointerUp(const wex::PointerEventData& e) override;

private:
    void onOwnClick();

    wex::Tween press_;
    wex::TimerHandle wake_;
};
