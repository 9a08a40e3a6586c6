#pragma once
// A tween of one value read and written through a getter and a setter: positions, scales,
// rotations, colours, fills, alphas and plain numbers are all this one kind.
#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/math.h"
#include "platform/tween/tween_core.h"

namespace wex {

// How a rotation tween turns toward its end angle (relative rotations always turn by exactly the
// amount asked).
enum class RotateMode {
    Fast,           // the short way, never more than 180 degrees
    FastBeyond360,  // from the current angle read in [0, 360) straight to the end angle, however far
};

namespace detail {

// Arithmetic the tweens need on each value type.
inline Color operator+(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline Color operator-(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline Color operator*(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}

template <class V>
V interpolate(V start, V change, float e) {
    if constexpr (std::is_same_v<V, int>)
        return start + static_cast<int>(std::lround(static_cast<double>(change) * e));
    else
        return start + change * e;
}

template <class V>
V times(V v, int k) {
    if constexpr (std::is_same_v<V, int>)
        return v * k;
    else
        return v * static_cast<float>(k);
}

template <class V>
inline constexpr bool kTweenable =
    std::is_same_v<V, float> || std::is_same_v<V, int> || std::is_same_v<V, Vec2> ||
    std::is_same_v<V, Vec3> || std::is_same_v<V, Color>;

template <class V>
class PropertyCore : public TweenCore {
    static_assert(kTweenable<V>, "tweens drive float, int, Vec2, Vec3 or Color values");

public:
    using Getter = std::function<V()>;
    using Setter = std::function<void(V)>;

    PropertyCore(Getter g, Setter s, V endValue) : get_(std::move(g)), set_(std::move(s)), given_(endValue) {}

    bool makeFrom(bool isRelative) override {
        if (started || targetGone()) return false;
        V current = get_();
        setRange(isRelative ? current + given_ : given_, current, isRelative);
        fixed_ = true;
        set_(start_);
        return true;
    }

protected:
    void begin() override {
        if (fixed_) return;
        V current = get_();
        setRange(current, relative ? current + given_ : given_, relative);
    }
    void showProgress(float e, int loop) override {
        if (loop == 0 && e == 1.0f) return set_(end_);  // land exactly on the end value
        V base = loop == 0 ? start_ : start_ + times(change_, loop);
        set_(e == 0.0f ? base : interpolate(base, change_, e));
    }
    virtual void setRange(V start, V end, bool /*isRelative*/) {
        start_ = start;
        end_ = end;
        change_ = end - start;
    }

    Getter get_;
    Setter set_;
    V given_;
    V start_{}, end_{}, change_{};
    bool fixed_ = false;  // a "from" tween took its range when it was made
};

// Z rotation in degrees, turning as the rotate mode says.
class RotationCore : public PropertyCore<float> {
public:
    RotationCore(Getter g, Setter s, float endDegrees, RotateMode mode)
        : PropertyCore<float>(std::move(g), std::move(s), endDegrees), mode_(mode) {}

protected:
    void setRange(float start, float end, bool isRelative) override;

private:
    RotateMode mode_;
};

}  // namespace detail
}  // namespace wex
