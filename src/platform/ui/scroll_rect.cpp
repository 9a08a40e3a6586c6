/*
 * Moves a content rectangle behind a viewport. Drag events place the content straight from the
 * pointer, while step, run once a frame, measures the drag's velocity and, once the drag is over,
 * applies inertia, spring or clamping. Both rely on offsetFor, which compares the two boxes in the
 * viewport's local space and returns the correction for each axis. velocity_ carries the motion
 * from drag to glide and springVelocity_ from glide to spring, while lastPosition_ serves both the
 * velocity measurement and the change event.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>

#include "platform/ui/canvas.h"

namespace wex {

namespace {

// Returns a reference, so the per-axis loops can write through it as well as read.
float& axis(Vec2& v, int a) { return a == 0 ? v.x : v.y; }

// Resistance when dragging past the bounds: the content follows less and less, never more than
// the viewport's size.
float rubberBand(float overshoot, float viewSize) {
    if (viewSize <= 0) return 0;
    // k stays below 1 however far the drag goes. With a view of 100, an overshoot of 50 gives 1 -
    // 1 / 1.275, so about 21.6 units, and an overshoot of 100 only about 35.5.
    float k = 1 - 1 / (std::fabs(overshoot) * 0.55f / viewSize + 1);
    return k * viewSize * (overshoot < 0 ? -1.0f : 1.0f);
}

// Critically damped approach of `target` taking about `smoothTime` seconds.
float smoothApproach(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // The polynomial stands in for exp(x), so decay stays between 0 and 1 and a long frame cannot
    // make the motion blow up.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {  // do not overshoot
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return gameObject().rectTransform();
}

Vec2 ScrollRect::contentPosition() const {
    RectTransform* c = content();
    return c ? c->anchoredPosition() : Vec2{};
}

void ScrollRect::setContentPosition(Vec2 p) {
    if (RectTransform* c = content()) c->setAnchoredPosition(p);
}

ScrollRect::Bounds ScrollRect::viewBounds() const {
    RectTransform* v = viewport();
    Rect r = v ? v->rect() : Rect{};
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollRect::Bounds ScrollRect::contentBounds() const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    // Without content the view's own box is returned, so overshoot and scroll range both come out
    // as zero.
    if (!c || !v) return viewBounds();
    Rect r = c->rect();
    Affine2 toView = v->localToWorld().inverse() * c->localToWorld();
    Vec2 a = toView.apply({r.x, r.y}), b = toView.apply({r.x + r.width, r.y + r.height});
    // Min and max are taken again because a negative scale swaps the corners.
    Bounds out{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    // Content smaller than the view is held at its pivot side.
    Bounds view = viewBounds();
    Vec2 pivot = c->pivot();
    for (int i = 0; i < 2; ++i) {
        // The box is widened to the view's size around the pivot. In a view of 0..100, content at
        // 30..70 with pivot 1 has an excess of 60 and becomes -30..70; offsetFor then asks for
        // +30, which brings it to the top.
        float excess = (axis(view.max, i) - axis(view.min, i)) - (axis(out.max, i) - axis(out.min, i));
        if (excess > 0) {
            axis(out.min, i) -= excess * axis(pivot, i);
            axis(out.max, i) += excess * (1 - axis(pivot, i));
        }
    }
    return out;
}

Vec2 ScrollRect::offsetFor(Vec2 delta) const {
    Vec2 offset{};
    if (movement_ == MovementType::Unrestricted) return offset;
    Bounds view = viewBounds(), content = contentBounds();
    for (int i = 0; i < 2; ++i) {
        if (!axisOn(i)) continue;
        float mn = axis(content.min, i) + axis(delta, i), mx = axis(content.max, i) + axis(delta, i);
        // A gap at the low side gives a negative offset, one at the high side a positive one. For
        // a view of 0..100 and moved content at 10..260 the offset is -10. The small tolerance
        // keeps rounding noise from counting as overshoot.
        if (mn > axis(view.min, i) + 1e-4f)
            axis(offset, i) = axis(view.min, i) - mn;
        else if (mx < axis(view.max, i) - 1e-4f)
            axis(offset, i) = axis(view.max, i) - mx;
    }
    return offset;
}

float ScrollRect::normalized(int i) const {
    Bounds view = viewBounds(), content = contentBounds();
    float range = (axis(content.max, i) - axis(content.min, i)) - (axis(view.max, i) - axis(view.min, i));
    // Content that just fits leaves no range to divide by, so the answer is one end or the other.
    if (range <= 1e-4f) return axis(view.min, i) > axis(content.min, i) ? 1.0f : 0.0f;
    return (axis(view.min, i) - axis(content.min, i)) / range;
}

void ScrollRect::setNormalized(int i, float v) {
    Bounds view = viewBounds(), content = contentBounds();
    float range = (axis(content.max, i) - axis(content.min, i)) - (axis(view.max, i) - axis(view.min, i));
    // The inverse of normalized: with a view of 0..100 and a range of 150, v = 0.5 puts the
    // content's low edge at -75. v is not limited to 0..1 here.
    float wantedMin = axis(view.min, i) - v * range;
    Vec2 p = contentPosition();
    axis(p, i) += wantedMin - axis(content.min, i);
    setContentPosition(p);
}

Vec2 ScrollRect::screenToViewport(Vec2 screen) const {
    RectTransform* v = viewport();
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    if (!v) return screen;
    // Without a canvas above, the screen point is taken as a world point.
    return canvas ? canvas->screenToLocal(*v, screen) : v->inverseTransformPoint(screen);
}

void ScrollRect::onBeginDrag(const PointerEventData& e) {
    if (!content()) return;
    dragging_ = true;
    pointerStart_ = screenToViewport(e.pressPosition);  // the content keeps to the finger from the press on
    contentStart_ = contentPosition();
}

void ScrollRect::onDrag(const PointerEventData& e) {
    if (!dragging_ || !content()) return;
    Vec2 delta = screenToViewport(e.position) - pointerStart_;
    Vec2 pos = contentPosition();
    // The target is computed from the start of the drag, not added up frame by frame, so earlier
    // clamping or resistance does not accumulate.
    Vec2 wanted = contentStart_ + delta;
    if (!horizontal_) wanted.x = pos.x;
    if (!vertical_) wanted.y = pos.y;
    Vec2 offset = offsetFor(wanted - pos);
    Bounds view = viewBounds();
    for (int i = 0; i < 2; ++i) {
        if (axis(offset, i) == 0) continue;
        // Adding the offset puts the content exactly on the bound. Elastic then gives part of the
        // overshoot back: 50 units too far in a view of 100 leaves it about 21.6 past the bound.
        if (movement_ == MovementType::Clamped)
            axis(wanted, i) += axis(offset, i);
        else if (movement_ == MovementType::Elastic)
            axis(wanted, i) += axis(offset, i) - rubberBand(axis(offset, i), axis(view.max, i) - axis(view.min, i));
    }
    setContentPosition(wanted);
}

// velocity_ is left alone, so the next step carries on with the drag's speed.
void ScrollRect::onEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() { step(world().clock().deltaTime()); }

void ScrollRect::step(float dt) {
    // dt must be positive because the measured velocity divides by it.
    if (!content() || dt <= 0) return;
    Vec2 pos = contentPosition();
    // The first step only records the position, so the starting place counts neither as motion nor
    // as a change.
    if (!hasLastPosition_) lastPosition_ = pos, hasLastPosition_ = true;
    if (dragging_) {
        if (inertia_) {
            Vec2 measured = (pos - lastPosition_) / dt;
            // Blending evens out jerky input: a frame of 0.02 s takes 20% of the new measurement,
            // one of 0.1 s or more takes all of it. A pointer held still lets the velocity fade
            // before release.
            velocity_ = Vec2::lerp(velocity_, measured, std::min(1.0f, dt * 10));
        }
    } else {
        Vec2 offset = offsetFor({});
        for (int i = 0; i < 2; ++i) {
            float& v = axis(velocity_, i);
            float& p = axis(pos, i);
            if (movement_ == MovementType::Elastic && axis(offset, i) != 0) {
                float& sv = axis(springVelocity_, i);
                if (v != 0) sv = v, v = 0;  // the spring takes over the motion
                p = smoothApproach(p, p + axis(offset, i), sv, elasticity_, dt);
            } else if (inertia_ && v != 0) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a
                // speed of 1000 is 135 after one second, however many frames that took.
                v *= std::pow(deceleration_, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
                axis(springVelocity_, i) = 0;
            } else {
                v = 0;
                axis(springVelocity_, i) = 0;
            }
        }
        if (!horizontal_) pos.x = contentPosition().x, velocity_.x = 0;
        if (!vertical_) pos.y = contentPosition().y, velocity_.y = 0;
        if (movement_ == MovementType::Clamped) {
            // Checks the move inertia has just made, cancels the part beyond the bounds and stops
            // the axis that hit them.
            Vec2 back = offsetFor(pos - contentPosition());
            pos += back;
            if (back.x != 0) velocity_.x = 0;
            if (back.y != 0) velocity_.y = 0;
        }
        if (pos != contentPosition()) setContentPosition(pos);
    }
    // Comparing with the previous step also catches moves made by drags or setContentPosition. The
    // content is already in place here, so listeners get the current value.
    if (pos != lastPosition_) onValueChanged_.invoke(normalizedPosition());
    lastPosition_ = pos;
}

}  // namespace wex
