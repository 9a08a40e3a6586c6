#pragma once
// LuckyItem: one cell of the withdraw panel's lucky wheel: an amount and a highlight that blinks
// when the wheel stops on it. Nothing places cells yet.
//
// When created it takes the image of its child "imgHightLight" and the text of its child
// "txtReward"; when it starts the highlight is off. OnBlink turns the highlight off and on in
// steps of `inv` seconds: on three times for one step each, off again after the seventh step
// (1.4 s at 0.2 s), then runs the end action.
#include <functional>
#include <string>

#include "platform/scene/component.h"
#include "platform/time/routine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class LuckyItem : public wex::Component {
    WEX_COMPONENT(LuckyItem)
public:
    wex::Ref<wex::Image> imgHL;
    wex::Ref<wex::Text> txtReward;
    float inv = 0.2f;
    std::function<void()> onend;

    void SetHL(bool isHL);
    // v + "元"; "??元" for "0" (an amount not drawn yet).
    void SetValue(const std::string& v);
    void OnBlink(std::function<void()> end);

protected:
    void Awake() override;
    void Start() override;

private:
    wex::Routine blink();
};
