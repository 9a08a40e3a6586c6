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
    wex::Image* bar = SliderValue.get();
    // A tween first moves in the frame after the one that made it: replaced before it has moved,
    // a bar whose target changes every frame (the loading bar) would stand still. A new target
    // waits until the running fill has moved once.
    if (bar && fill_.isActive() && frames_ - fillStartedFrame_ < 2) return;
    mLastValue = value;
    if (bar) {
        fill_.kill();
        fill_ = wex::tween::fill(*bar, value, kFillSeconds);
        fillStartedFrame_ = frames_;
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
