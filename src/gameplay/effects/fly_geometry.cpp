/*
 * Computes flight waypoints and canvas positions from plain vectors, keeping no state between
 * calls. BendPoint chains two of the others: it finds a point along the line, then rotates it
 * about the start, which also rounds it.
 */
#include "gameplay/effects/fly_geometry.h"

#include <cmath>

namespace wex::fly {

namespace {

// std::nearbyint under the default rounding mode rounds halves to the even neighbour.
float wholeUnit(double v) {
    return static_cast<float>(std::nearbyint(v));
}

}  // namespace

Vec3 GetBetweenPoint(Vec3 start, Vec3 end, float percent) {
    Vec3 d = end - start;
    float length = d.length();
    // Coinciding points would make the division below divide by zero. The fraction is not clamped,
    // so 1.5 lands half a length past the end.
    if (length <= 0) return start;
    return start + d * (1.0f / length) * (length * percent);
}

Vec2 GetBetweenPoint2D(Vec2 start, Vec2 end, float percent) {
    Vec2 d = end - start;
    float length = d.length();
    if (length <= 0) return start;
    return start + d * (1.0f / length) * (length * percent);
}

Vec2 PointRotate(Vec2 center, Vec2 p1, double angle) {
    constexpr double kPi = 3.141592653589793;
    const double r = angle * kPi / 180.0;
    const double dx = static_cast<double>(p1.x) - center.x;
    const double dy = static_cast<double>(p1.y) - center.y;
    // These signs turn clockwise with y up: (10, 0) about the origin by 90 degrees becomes (0,
    // -10).
    const double x = std::cos(r) * dx + std::sin(r) * dy + center.x;
    const double y = std::cos(r) * dy - std::sin(r) * dx + center.y;
    return {wholeUnit(x), wholeUnit(y)};
}

Vec3 BendPoint(Vec3 a, Vec3 b, float percent, double angle) {
    Vec3 along = GetBetweenPoint(a, b, percent);
    return Vec3{PointRotate(a.xy(), along.xy(), angle), 0};
}

Vec3 TargetControlPoint(Vec2 start, Vec2 end) {
    Vec2 q = (end - start) / 4.0f;
    Vec3 c{wholeUnit(q.x), wholeUnit(q.y), 0};
    if (c.y < start.y) c.y = start.y + q.y;
    return c;
}

Vec2 ScreenToPanel(Vec2 screenPoint, Vec2 screenSize, Vec2 canvasSize) {
    const int w = static_cast<int>(screenSize.x);
    const int h = static_cast<int>(screenSize.y);
    // A size below one pixel would divide by zero, so it yields the centre. With 1080 pixels
    // across a 720 unit canvas, x = 810 gives 720 * 270 / 1080 = 180.
    if (w <= 0 || h <= 0) return {};
    return {canvasSize.x * (screenPoint.x - static_cast<float>(w / 2)) / static_cast<float>(w),
            canvasSize.y * (screenPoint.y - static_cast<float>(h / 2)) / static_cast<float>(h)};
}

}  // namespace wex::fly
