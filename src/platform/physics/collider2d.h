#pragma once
// Colliders: the shapes of the 2D physics world. A collider with no Rigidbody2D on its object or
// an ancestor is static. Its size follows the object's world scale (lossyScale); changing radius,
// size, offset, trigger flag, scale or layer rebuilds it outside the physics step.
//
// Triggers (sensors) take part in no solid contact; they report overlaps through
// ContactListener::OnTrigger*2D when one of the two colliders has a body.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

class b2Shape;

namespace wex {

class PhysicsWorld;
class Rigidbody2D;

// Where a collider's shapes sit in its body's frame: p_body = origin + rotate(angle, p * scale).
struct ShapeFrame {
    Vec2 origin{};
    float angle = 0;  // radians
    Vec2 scale{1, 1};
    Vec2 map(Vec2 p) const;
    // The larger of the two scale factors, for round shapes.
    float roundScale() const;
};

using ShapeList = std::vector<std::unique_ptr<b2Shape>>;

class Collider2D : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o);
    float friction() const { return friction_; }
    void setFriction(float f);
    float bounciness() const { return bounciness_; }
    void setBounciness(float b);

    // The body that carries this collider (nearest on the object or an ancestor), if any.
    Rigidbody2D* attachedRigidbody() const;
    // Whether the point lies inside (or on) the collider as the physics world has it now.
    bool OverlapPoint(Vec2 worldPoint);
    // Identity in the physics world; colliders are returned in increasing id order, which is the
    // order in which they were first enabled. 0 before the first enable.
    std::uint32_t colliderId() const { return id_; }

    // Appends this collider's shapes, placed by `frame`; degenerate sizes add nothing.
    virtual void buildShapes(const ShapeFrame& frame, ShapeList& out) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool wantsUpdate() const override { return false; }
    // Called by setters of the shape's own values.
    void changed();

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    Vec2 offset_{};
    float friction_ = 0.4f;
    float bounciness_ = 0;
    std::uint32_t id_ = 0;
    PhysicsWorld* physics_ = nullptr;
};

class CircleCollider2D : public Collider2D {
    WEX_COMPONENT(CircleCollider2D)
public:
    float radius() const { return radius_; }
    void setRadius(float r);
    void buildShapes(const ShapeFrame& frame, ShapeList& out) const override;

private:
    float radius_ = 0.5f;
};

class BoxCollider2D : public Collider2D {
    WEX_COMPONENT(BoxCollider2D)
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 s);
    void buildShapes(const ShapeFrame& frame, ShapeList& out) const override;

private:
    Vec2 size_{1, 1};
};

enum class CapsuleDirection2D { Vertical, Horizontal };

// A capsule fills `size`: along its direction the length is size's long side; across it the
// diameter. When the size is shorter along the direction than across it, the capsule is a circle
// whose diameter is the across side (a horizontal 3.5 x 4 capsule is a circle of radius 2).
class CapsuleCollider2D : public Collider2D {
    WEX_COMPONENT(CapsuleCollider2D)
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 s);
    CapsuleDirection2D direction() const { return direction_; }
    void setDirection(CapsuleDirection2D d);
    void buildShapes(const ShapeFrame& frame, ShapeList& out) const override;

private:
    Vec2 size_{0.5f, 1};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

// A simple closed outline, concave allowed (it is cut into triangles). Points in order, either way round.
class PolygonCollider2D : public Collider2D {
    WEX_COMPONENT(PolygonCollider2D)
public:
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> pts);
    void buildShapes(const ShapeFrame& frame, ShapeList& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// An open chain of two-sided segments (terrain outlines); points closer than 1 cm are merged.
class EdgeCollider2D : public Collider2D {
    WEX_COMPONENT(EdgeCollider2D)
public:
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> pts);
    void buildShapes(const ShapeFrame& frame, ShapeList& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace wex
