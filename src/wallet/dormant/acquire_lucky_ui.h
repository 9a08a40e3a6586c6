#pragma once
// AcquireLuckyUI: announces a won withdraw chance, with a ray effect that spins behind it. No
// screen opens it yet (the withdraw panel's lucky draw is where it belongs).
//
//   UIManager::Instance().ShowPopUp<AcquireLuckyUI>("").OnShow(0.5f);
//
// When it first starts its button is wired and `effet` begins an endless spin (359 degrees about
// its local axis every 6 s, linear). The button hides the pop-up and ends the spin, which is not
// started again on a later showing.
#include "foundation/ui/i_button.h"
#include "foundation/ui/ui_base.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"

class AcquireLuckyUI : public UIBase {
    WEX_COMPONENT(AcquireLuckyUI)
public:
    static constexpr float kSpinDegrees = 359.0f;
    static constexpr float kSpinSeconds = 6.0f;

    wex::Ref<wex::Text> txtGet;
    wex::Ref<IButton> btnGo;
    wex::Ref<wex::Transform> effet;
    wex::Tween tween;

    void OnShow(float reward);
    void OnGo();

protected:
    void Start() override;
};
