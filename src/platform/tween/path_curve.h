#pragma once
// A curve through a list of points, walked at constant speed: pointAt(f) is the point a fraction
// f of the curve's length from the first point. A Catmull-Rom curve passes smoothly through every
// point; a linear one joins them with straight segments. `resolution` is the number of straight
// pieces each segment is measured with (more: a more even speed).
#include <cstddef>
#include <vector>

#include "platform/core/math.h"

namespace wex {

enum class PathType { CatmullRom, Linear };

class PathCurve {
public:
    PathCurve() = default;
    PathCurve(std::vector<Vec3> points, PathType type, int resolution = 10);

    Vec3 pointAt(float fraction) const;
    float length() const { return distances_.empty() ? 0.0f : distances_.back(); }
    // The fraction of the length at which the curve passes point i.
    float fractionAt(std::size_t pointIndex) const;
    const std::vector<Vec3>& points() const { return points_; }

private:
    Vec3 segmentPoint(std::size_t segment, float u) const;

    std::vector<Vec3> points_;
    PathType type_ = PathType::CatmullRom;
    int resolution_ = 10;
    std::vector<float> distances_;  // length up to each measuring sample, segments * resolution + 1
};

}  // namespace wex
