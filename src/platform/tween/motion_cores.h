#pragma once
// Tween kinds that follow a list of points rather than one end value: shakes and paths.
#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/tween/path_curve.h"
#include "platform/tween/tween_core.h"

namespace wex {

class TweenService;

struct ShakeSettings {
    Vec3 strength{1, 1, 1};  // largest offset on each axis
    int vibrato = 10;        // swings per second
    float randomness = 90;   // degrees a swing may turn away from straight back
    bool fadeOut = true;     // swings shrink to nothing over the shake
};

namespace detail {

using Vec3Getter = std::function<Vec3()>;
using Vec3Setter = std::function<void(Vec3)>;

// Swings around the start value through random offsets, drawn when the shake starts; the last
// point is the start value itself, so a shake ends where it began.
class ShakeCore : public TweenCore {
public:
    ShakeCore(TweenService& service, Vec3Getter g, Vec3Setter s, ShakeSettings settings)
        : service_(service), get_(std::move(g)), set_(std::move(s)), settings_(settings) {
        ease = Ease::Linear;
    }

protected:
    void begin() override;
    void showProgress(float eased, int loop) override;

private:
    TweenService& service_;
    Vec3Getter get_;
    Vec3Setter set_;
    ShakeSettings settings_;
    Vec3 start_{};
    std::vector<Vec3> offsets_;  // the swing points after the start, the last one zero
};

// Follows a curve from the current value through the waypoints.
class PathCore : public TweenCore {
public:
    PathCore(Vec3Getter g, Vec3Setter s, std::vector<Vec3> waypoints, PathType type, int resolution)
        : get_(std::move(g)),
          set_(std::move(s)),
          waypoints_(std::move(waypoints)),
          type_(type),
          resolution_(resolution) {}

protected:
    void begin() override;
    void showProgress(float eased, int loop) override;

private:
    Vec3Getter get_;
    Vec3Setter set_;
    std::vector<Vec3> waypoints_;
    PathType type_;
    int resolution_;
    PathCurve curve_;
};

}  // namespace detail
}  // namespace wex
