/*
 * Measures a curve once, on construction, and then looks up points by travelled distance. The
 * constructor samples every segment into a running length table; pointAt searches that table and
 * converts the hit back to a segment and a local parameter, which segmentPoint evaluates.
 */
#include "platform/tween/path_curve.h"

#include <algorithm>

namespace wex {

PathCurve::PathCurve(std::vector<Vec3> points, PathType type, int resolution)
    : points_(std::move(points)), type_(type), resolution_(std::max(resolution, 1)) {
    if (points_.empty()) return;
    const std::size_t segments = points_.size() - 1;
    // One table spans all segments: 3 points at resolution 10 give 21 entries, and entry 10
    // belongs to the middle point. A single point leaves just one 0.
    distances_.assign(segments * resolution_ + 1, 0.0f);
    Vec3 prev = points_.front();
    std::size_t k = 1;
    for (std::size_t s = 0; s < segments; ++s) {
        for (int i = 1; i <= resolution_; ++i, ++k) {
            Vec3 p = segmentPoint(s, static_cast<float>(i) / static_cast<float>(resolution_));
            distances_[k] = distances_[k - 1] + Vec3::distance(prev, p);
            prev = p;
        }
    }
}

// Needs s + 1 to be a valid point index. The ends return the stored points themselves, free of
// rounding.
Vec3 PathCurve::segmentPoint(std::size_t s, float u) const {
    const Vec3& p1 = points_[s];
    const Vec3& p2 = points_[s + 1];
    if (u <= 0) return p1;
    if (u >= 1) return p2;
    if (type_ == PathType::Linear) return Vec3::lerp(p1, p2, u);
    // The end points double as their own outer control points, so the curve starts and ends calm.
    const Vec3& p0 = s > 0 ? points_[s - 1] : p1;
    const Vec3& p3 = s + 2 < points_.size() ? points_[s + 2] : p2;
    const float u2 = u * u, u3 = u2 * u;
    auto axis = [&](float a, float b, float c, float d) {
        return 0.5f * (2 * b + (c - a) * u + (2 * a - 5 * b + 4 * c - d) * u2 + (3 * b - a - 3 * c + d) * u3);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y), axis(p0.z, p1.z, p2.z, p3.z)};
}

Vec3 PathCurve::pointAt(float fraction) const {
    if (points_.empty()) return {};
    if (points_.size() == 1 || fraction >= 1) return points_.back();
    if (fraction <= 0) return points_.front();
    const float total = length();
    if (total <= 0) return points_.back();
    const float d = fraction * total;
    // The measuring piece that holds distance d, then the spot inside it.
    auto it = std::upper_bound(distances_.begin(), distances_.end(), d);
    std::size_t j = static_cast<std::size_t>(std::max<std::ptrdiff_t>(it - distances_.begin() - 1, 0));
    // Keeps j + 1 inside the table when rounding puts d at the full length.
    j = std::min(j, distances_.size() - 2);
    const float piece = distances_[j + 1] - distances_[j];
    const float within = piece > 0 ? std::clamp((d - distances_[j]) / piece, 0.0f, 1.0f) : 0.0f;
    const std::size_t segment = j / resolution_;
    // At resolution 10, j = 13 and within = 0.5 give segment 1 and u = 0.35.
    const float u = (static_cast<float>(j % resolution_) + within) / static_cast<float>(resolution_);
    return segmentPoint(segment, u);
}

// A curve without length gives 1 for every index, in line with pointAt, which then returns the
// last point.
float PathCurve::fractionAt(std::size_t pointIndex) const {
    const float total = length();
    if (total <= 0 || pointIndex + 1 >= points_.size()) return pointIndex == 0 && total > 0 ? 0.0f : 1.0f;
    return distances_[pointIndex * resolution_] / total;
}

}  // namespace wex
