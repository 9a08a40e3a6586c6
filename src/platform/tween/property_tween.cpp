#include "platform/tween/property_tween.h"

namespace wex::detail {
namespace {

float normalizedDegrees(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

}  // namespace

void RotationCore::setRange(float start, float end, bool isRelative) {
    if (isRelative) return PropertyCore<float>::setRange(start, end, true);
    if (mode_ == RotateMode::FastBeyond360)
        return PropertyCore<float>::setRange(normalizedDegrees(start), end, false);
    float d = normalizedDegrees(end) - normalizedDegrees(start);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    // Keeps the end angle as given; the start differs from the current angle by whole turns only.
    start_ = end - d;
    end_ = end;
    change_ = d;
}

}  // namespace wex::detail
