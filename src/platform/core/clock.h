#pragma once
// The one game clock. Time is kept in integer microseconds so that long runs do not drift;
// a headless frame lasts exactly 1/60 s on average (frame n starts at n * 1e6 / 60 us).
#include <cstdint>

namespace wex {

using Micros = std::int64_t;

inline constexpr Micros kMicrosPerSecond = 1'000'000;
inline constexpr int kFramesPerSecond = 60;

// Durations beyond this many microseconds (about 73,000 years) are held at it, so that a delay of
// "forever" (an infinite or huge number of seconds) can still be added to the clock without
// overflow; NaN is no time at all.
inline constexpr Micros kLongestMicros = INT64_MAX / 4;

constexpr Micros secondsToMicros(double s) {
    if (!(s == s)) return 0;  // NaN
    const double us = s * 1e6;
    if (us >= static_cast<double>(kLongestMicros)) return kLongestMicros;
    if (us <= -static_cast<double>(kLongestMicros)) return -kLongestMicros;
    return static_cast<Micros>(us + (s >= 0 ? 0.5 : -0.5));
}
constexpr double microsToSeconds(Micros m) { return static_cast<double>(m) / 1e6; }

class Clock {
public:
    // Advances by one fixed frame of 1/targetFps seconds.
    void stepFixedFrame();
    // Advances by a measured frame length (window mode); capped so a stall does not flood the frame.
    void stepMeasured(Micros elapsed);

    Micros now() const { return now_; }
    // Seconds since start; also what the game calls real time since start-up.
    double seconds() const { return microsToSeconds(now_); }
    float time() const { return static_cast<float>(seconds()); }
    float deltaTime() const { return static_cast<float>(microsToSeconds(delta_)); }
    Micros deltaMicros() const { return delta_; }
    std::int64_t frameCount() const { return frames_; }

    int targetFps() const { return targetFps_; }
    void setTargetFps(int fps) { targetFps_ = fps > 0 ? fps : kFramesPerSecond; }

    static constexpr Micros kMaxFrame = 100'000;  // 0.1 s

private:
    Micros now_ = 0;
    Micros delta_ = 0;
    std::int64_t frames_ = 0;
    std::int64_t fixedFramesSinceRate_ = 0;
    Micros rateOrigin_ = 0;
    int targetFps_ = kFramesPerSecond;
    int rateFps_ = kFramesPerSecond;
};

}  // namespace wex
