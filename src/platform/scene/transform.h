#pragma once
// Placement of a GameObject: position, rotation about z (degrees) and scale, relative to its
// parent. Every object has exactly one, its first component. UI objects carry a RectTransform.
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
    virtual void setLocalPosition(Vec3 p) { localPosition_ = p, notePlacementChange(); }
    void setLocalPosition(Vec2 p) { setLocalPosition(Vec3{p, localPosition().z}); }

    float localRotation() const { return localRotation_; }  // degrees about z
    void setLocalRotation(float degrees) { localRotation_ = degrees, notePlacementChange(); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s, notePlacementChange(); }
    void setLocalScale(float s) { setLocalScale(Vec3{s, s, s}); }

    Vec3 position() const;
    void setPosition(Vec3 p);
    void setPosition(Vec2 p) { setPosition(Vec3{p, position().z}); }
    float rotation() const;  // world degrees about z
    void setRotation(float degrees);
    Vec3 lossyScale() const;

    Affine2 localMatrix() const;
    Affine2 localToWorld() const;
    Vec2 transformPoint(Vec2 local) const { return localToWorld().apply(local); }
    Vec2 inverseTransformPoint(Vec2 world) const { return localToWorld().inverse().apply(world); }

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
};

// A UI rectangle placed against its parent's rectangle through anchors and a pivot.
class RectTransform : public Transform {
    WEX_COMPONENT(RectTransform)
public:
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(Vec2 p) { anchoredPosition_ = p, notePlacementChange(); }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 s) { sizeDelta_ = s, notePlacementChange(); }
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchors(Vec2 min, Vec2 max) { anchorMin_ = min, anchorMax_ = max, notePlacementChange(); }
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p) { pivot_ = p, notePlacementChange(); }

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
