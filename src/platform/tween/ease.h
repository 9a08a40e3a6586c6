#pragma once
// Easing curves: map a tween's linear progress t in [0, 1] to the eased progress. Every curve
// gives exactly 0 at t = 0 and exactly 1 at t = 1, so a tween always lands on its end value.
// The Back, Elastic and Bounce families overshoot or rebound in between.
#include <string_view>

namespace wex {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease a tween gets when none is named.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float evaluateEase(Ease ease, float t);

// "OutBack" for Ease::OutBack; for logs and templates.
std::string_view easeName(Ease ease);
// The ease with that name; false when there is none.
bool parseEase(std::string_view name, Ease& out);

}  // namespace wex
