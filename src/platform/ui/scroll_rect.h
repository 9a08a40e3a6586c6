#pragma once
// ScrollRect (the scroll view): moves its content rectangle inside its viewport by drags of the
// pointer, keeps it moving with inertia afterwards, and brings it back inside the bounds.
//
// Positions are the content's anchored position (canvas units). The content "fits" when it covers
// the viewport; content smaller than the viewport is held at its pivot side (a top-pivoted list
// stays at the top). Movement types: Unrestricted (no bounds), Elastic (may be dragged past the
// bounds with growing resistance, then springs back within about `elasticity` seconds) and Clamped
// (never leaves the bounds). After a drag the content keeps the drag's velocity, which decays by
// the factor decelerationRate every second (inertia), until it falls below 1 unit per second.
// Normalized positions run 0..1: horizontal 0 = left edge shown, vertical 0 = bottom edge shown.
// onValueChanged gets the normalized position whenever the content moved in a frame.
#include "platform/scene/world.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/ui_event.h"

namespace wex {

class ScrollRect : public Component, public PointerHandler {
    WEX_COMPONENT(ScrollRect)
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* c) { content_ = c; }
    // The rectangle the content is seen through; the scroll view's own rectangle when unset.
    RectTransform* viewport() const;
    void setViewport(RectTransform* v) { viewport_ = v; }

    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void setVertical(bool on) { vertical_ = on; }
    MovementType movementType() const { return movement_; }
    void setMovementType(MovementType m) { movement_ = m; }
    float elasticity() const { return elasticity_; }
    void setElasticity(float seconds) { elasticity_ = seconds; }
    bool inertia() const { return inertia_; }
    void setInertia(bool on) { inertia_ = on; }
    float decelerationRate() const { return deceleration_; }
    void setDecelerationRate(float r) { deceleration_ = mathf::clamp01(r); }

    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    void stopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    Vec2 contentPosition() const;
    void setContentPosition(Vec2 p);
    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void setNormalizedPosition(Vec2 n) { setHorizontalNormalizedPosition(n.x), setVerticalNormalizedPosition(n.y); }
    float horizontalNormalizedPosition() const { return normalized(0); }
    void setHorizontalNormalizedPosition(float v) { setNormalized(0, v); }
    float verticalNormalizedPosition() const { return normalized(1); }
    void setVerticalNormalizedPosition(float v) { setNormalized(1, v); }

    UiEvent<Vec2>& onValueChanged() { return onValueChanged_; }

    unsigned handledPointerEvents() const override { return kPointerDown | kBeginDrag | kDrag | kEndDrag; }
    void onPointerDown(const PointerEventData&) override { velocity_ = {}; }
    void onBeginDrag(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void onEndDrag(const PointerEventData& e) override;

    // One frame of inertia and elastic return; LateUpdate runs it with the frame's delta time.
    void step(float dt);

protected:
    void LateUpdate() override;
    void OnDisable() override { dragging_ = false, velocity_ = {}; }

private:
    struct Bounds {
        Vec2 min, max;
    };
    Bounds viewBounds() const;
    Bounds contentBounds() const;
    // How far the content must move (per axis) to be back within bounds after moving by delta.
    Vec2 offsetFor(Vec2 delta) const;
    Vec2 screenToViewport(Vec2 screen) const;
    float normalized(int axis) const;
    void setNormalized(int axis, float v);
    bool axisOn(int axis) const { return axis == 0 ? horizontal_ : vertical_; }

    Ref<RectTransform> content_, viewport_;
    bool horizontal_ = true, vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float deceleration_ = 0.135f;
    Vec2 velocity_{}, springVelocity_{};
    bool dragging_ = false;
    Vec2 pointerStart_{}, contentStart_{};
    Vec2 lastPosition_{};
    bool hasLastPosition_ = false;
    UiEvent<Vec2> onValueChanged_;
};

}  // namespace wex
