#pragma once
// Placement of a GameObject: position, rotation about z (degrees) and scale, relative to its
// parent. Every object has exactly one, its first component. UI objects carry a RectTransform.
//
// A transform keeps its local-to-world matrix until it or one of its parents changes: a change
// marks the transform and its subtree stale (a stale transform's subtree is stale already, so the
// marking stops there) and raises each newly stale transform's pose version, which readers such as
// the physics sync compare to find what moved. Setters that write the value already held change
// nothing.
#include <cstdint>
#include <string_view>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace wex {

// 2D affine map p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 operator*(const Affine2& o) const;
    Affine2 inverse() const;
    static Affine2 trs(Vec2 t, float degrees, Vec2 s);
};

// Raised by every change of any placement (position, rotation, scale, rectangle, parent, layer), so
// a reader such as the physics sync can skip its walk over all objects when nothing has moved.
inline std::uint64_t g_placementEpoch = 0;
inline void notePlacementChange() { ++g_placementEpoch; }

class Transform : public Component {
    WEX_COMPONENT(Transform)
public:
    virtual Vec3 localPosition() const { return localPosition_; }
    virtual void setLocalPosition(Vec3 p) {
        if (p == localPosition_) return;
        localPosition_ = p, noteMoved();
    }
    void setLocalPosition(Vec2 p) { setLocalPosition(Vec3{p, localPosition().z}); }

    float localRotation() const { return localRotation_; }  // degrees about z
    void setLocalRotation(float degrees) {
        if (degrees == localRotation_) return;
        localRotation_ = degrees, noteMoved();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        if (s == localScale_) return;
        localScale_ = s, noteMoved();
    }
    void setLocalScale(float s) { setLocalScale(Vec3{s, s, s}); }

    Vec3 position() const;
    void setPosition(Vec3 p);
    void setPosition(Vec2 p) { setPosition(Vec3{p, position().z}); }
    float rotation() const;  // world degrees about z
    void setRotation(float degrees);
    Vec3 lossyScale() const;

    Affine2 localMatrix() const;
    const Affine2& localToWorld() const {
        if (worldStale_) refreshWorld();
        return world_;
    }
    Vec2 transformPoint(Vec2 local) const { return localToWorld().apply(local); }
    Vec2 inverseTransformPoint(Vec2 world) const { return localToWorld().inverse().apply(world); }

    // Raised each time the world pose may have changed since it was last read (see above).
    std::uint32_t poseVersion() const { return poseVersion_; }
    // Something this transform's placement depends on changed (its own values, its parent, its
    // layer): the cached world matrix of it and its subtree goes stale.
    void noteMoved() {
        notePlacementChange();
        markStale();
    }

    // Hierarchy, forwarded to the GameObject.
    Transform* parent() const;
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* child(int index) const;
    // Finds a descendant by a slash path such as "DefualGrid/Tilemap"; inactive ones included.
    Transform* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling();
    void setAsLastSibling();

protected:
    bool wantsUpdate() const override { return false; }
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};

private:
    void markStale();
    void refreshWorld() const;
    mutable Affine2 world_;
    mutable float worldZ_ = 0;
    mutable bool worldStale_ = true;
    std::uint32_t poseVersion_ = 0;
};

// A UI rectangle placed against its parent's rectangle through anchors and a pivot.
class RectTransform : public Transform {
    WEX_COMPONENT(RectTransform)
public:
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(Vec2 p) {
        if (p == anchoredPosition_) return;
        anchoredPosition_ = p, noteMoved();
    }
    Vec2 sizeDelta() const { return sizeDelta_; }
    // The size places the children (their anchors stretch over it), so it counts as a move.
    void setSizeDelta(Vec2 s) {
        if (s == sizeDelta_) return;
        sizeDelta_ = s, noteMoved();
    }
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchors(Vec2 min, Vec2 max) {
        if (min == anchorMin_ && max == anchorMax_) return;
        anchorMin_ = min, anchorMax_ = max, noteMoved();
    }
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p) {
        if (p == pivot_) return;
        pivot_ = p, noteMoved();
    }

    // Size of the rectangle, stretched by the anchors over the parent's size.
    Vec2 size() const;
    // The rectangle in its own local space (pivot at the origin).
    Rect rect() const;

    Vec3 localPosition() const override;
    void setLocalPosition(Vec3 p) override;
    using Transform::setLocalPosition;

private:
    Vec2 anchorReference() const;
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    float z_ = 0;
};

}  // namespace wex
