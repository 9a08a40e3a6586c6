#include "foundation/ui/slider_control.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/tween/tweens.h"

std::string SliderControl::percentText(float value) {
    // Halves round away from zero, as the bar's number format does.
    return fmt::format("{}%", static_cast<long long>(std::round(value * 100.0f)));
}

void SliderControl::Start() {
    wex::Text* text = SliderText.get();
    IsUpdateText = text && text->gameObject().activeInHierarchy();
    mLastValue = -1;
    UpdateSlider(0);
}

void SliderControl::SetSlider(float value) {
    Slider = wex::mathf::clamp01(value);
}

void SliderControl::UpdateSlider(float value) {
    if (value == mLastValue) return;
    mLastValue = value;
    if (wex::Image* bar = SliderValue.get()) {
        fill_.kill();
        fill_ = wex::tween::fill(*bar, value, kFillSeconds);
    }
    if (IsUpdateText)
        if (wex::Text* text = SliderText.get()) text->setText(percentText(value));
}

void SliderControl::UpdateInfo(float value, const std::string& text) {
    fill_.kill();
    if (wex::Image* bar = SliderValue.get()) {
        bar->setFillAmount(value);
        wex::log::info("SliderValue.fillAmount{}", bar->fillAmount());
    }
    if (wex::Text* t = SliderText.get()) t->setText(text);
}
