/*
 * Advances game time by fixed or measured frames, both sharing one origin for counting fixed
 * frames.
 */
#include "platform/core/clock.h"

#include <algorithm>

namespace wex {

void Clock::stepFixedFrame() {
    if (rateFps_ != targetFps_) {
        rateFps_ = targetFps_;
        rateOrigin_ = now_;
        fixedFramesSinceRate_ = 0;
    }
    ++fixedFramesSinceRate_;
    // Recomputed from the origin, so truncation does not accumulate: 60 fps gives 16666, 33333,
    // 50000.
    Micros next = rateOrigin_ + fixedFramesSinceRate_ * kMicrosPerSecond / rateFps_;
    delta_ = next - now_;
    now_ = next;
    ++frames_;
}

void Clock::stepMeasured(Micros elapsed) {
    delta_ = std::clamp<Micros>(elapsed, 0, kMaxFrame);
    now_ += delta_;
    ++frames_;
    rateOrigin_ = now_;
    fixedFramesSinceRate_ = 0;
}

}  // namespace wex
