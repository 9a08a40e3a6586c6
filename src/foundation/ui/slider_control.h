#pragma once
// SliderControl: a progress bar whose fill follows its target `Slider` with a 1 s tween.
//
//   bar.SetSlider(0.456f);   // next frame: the fill tweens to 0.456 and the text reads "46%"
//
// The percentage text is written only when a text element is set and active when the bar starts.
// UpdateInfo sets fill and text at once and stops a running fill tween, so a later target tweens
// from the value it put there.
#include <string>

#include "platform/scene/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class SliderControl : public wex::Component {
    WEX_COMPONENT(SliderControl)
public:
    static constexpr float kFillSeconds = 1.0f;

    float Slider = 0;
    wex::Ref<wex::Image> SliderValue;
    wex::Ref<wex::Text> SliderText;
    bool IsUpdateText = false;
    float mLastValue = -1;

    // Clamped to 0..1; the bar follows on the next frame.
    void SetSlider(float value);
    // Starts moving the bar to `value` now, unless it is already headed there.
    void UpdateSlider(float value);
    void UpdateInfo(float value, const std::string& text);

    // "{0}%" of a fill, rounded to the nearest whole percent.
    static std::string percentText(float value);

protected:
    void Start() override;
    void Update() override {
        ++frames_;
        UpdateSlider(Slider);
    }

private:
    wex::Tween fill_;
    long long frames_ = 0, fillStartedFrame_ = -2;
};
