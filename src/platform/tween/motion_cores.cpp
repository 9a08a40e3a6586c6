/*
 * Drives a Vec3 through a getter and setter along points fixed when the tween begins. Each begin
 * reads the current value and builds its point list, and showProgress then only places the eased
 * progress on that list, so begin must run first.
 */
#include "platform/tween/motion_cores.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/tween_service.h"

namespace wex::detail {

void ShakeCore::begin() {
    start_ = get_();
    const double seconds = microsToSeconds(duration);
    // At least 2, so one real swing precedes the closing zero. A vibrato of 10 over 0.5 s gives 5
    // points, with fades 1, 0.75, 0.5, 0.25 and then zero.
    const int swings = std::max(2, static_cast<int>(std::lround(settings_.vibrato * seconds)));
    offsets_.clear();
    float angle = service_.randomRange(0.0f, 360.0f);
    for (int i = 0; i < swings - 1; ++i) {
        if (i > 0) angle += 180.0f + service_.randomRange(-settings_.randomness, settings_.randomness);
        const float fade =
            settings_.fadeOut ? static_cast<float>(swings - 1 - i) / static_cast<float>(swings - 1) : 1.0f;
        const float c = std::cos(angle * mathf::kDeg2Rad), s = std::sin(angle * mathf::kDeg2Rad);
        const Vec3& k = settings_.strength;
        offsets_.push_back(Vec3{k.x * c, k.y * s, k.z * c} * fade);
    }
    offsets_.push_back({});
}

void ShakeCore::showProgress(float eased, int /*loop*/) {
    const float n = static_cast<float>(offsets_.size());
    const float at = std::clamp(eased, 0.0f, 1.0f) * n;
    // With 5 points, eased 0.5 gives at = 2.5: halfway from offsets_[1] to offsets_[2].
    const std::size_t i = std::min(static_cast<std::size_t>(at), offsets_.size() - 1);
    if (eased >= 1.0f) return set_(start_);
    const Vec3 from = i == 0 ? Vec3{} : offsets_[i - 1];
    set_(start_ + Vec3::lerp(from, offsets_[i], at - static_cast<float>(i)));
}

void PathCore::begin() {
    std::vector<Vec3> points;
    points.reserve(waypoints_.size() + 1);
    const Vec3 start = get_();
    points.push_back(start);
    // Relative waypoints are all offsets from the start, not from one another.
    for (const Vec3& w : waypoints_) points.push_back(relative ? start + w : w);
    curve_ = PathCurve(std::move(points), type_, resolution_);
}

void PathCore::showProgress(float eased, int loop) {
    Vec3 p = curve_.pointAt(eased);
    // Shifts each further loop by the first-to-last span, so it starts where the previous one
    // ended.
    if (loop > 0) p = p + (curve_.points().back() - curve_.points().front()) * static_cast<float>(loop);
    set_(p);
}

}  // namespace wex::detail
