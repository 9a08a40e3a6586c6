/*
 * Turns collider settings into Box2D shapes and tells the physics world when those settings
 * change. A setter stores its value and calls changed(), which hands the collider to PhysicsWorld;
 * on a rebuild the world calls buildShapes, and each shape appended there becomes a fixture. The
 * frame passed in places the collider within its body. Scale is baked into vertices and radii,
 * because Box2D shapes carry none, so a new scale needs new shapes.
 */
#include "platform/physics/collider2d.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/physics/physics_world.h"

namespace wex {

namespace {

// Radii and half extents at or below this add no shape. It also decides when a capsule's straight
// part is too short to keep.
constexpr float kTiny = 1e-4f;

b2Vec2 b2v(Vec2 v) { return {v.x, v.y}; }

// Twice the signed area of triangle o, a, b, positive when the turn is counterclockwise: (0,0),
// (1,0), (0,1) gives 1.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

void addCircle(ShapeList& out, Vec2 center, float r) {
    if (r <= kTiny) return;
    auto s = std::make_unique<b2CircleShape>();
    s->m_p = b2v(center);
    s->m_radius = r;
    out.push_back(std::move(s));
}

// A box of half extents (hx, hy) in the body frame. Queries and rays see exactly this outline;
// solid contacts keep Box2D's 1 cm polygon skin around it.
void addBox(ShapeList& out, Vec2 center, float hx, float hy, float angle) {
    if (hx <= kTiny || hy <= kTiny) return;
    auto s = std::make_unique<b2PolygonShape>();
    s->SetAsBox(hx, hy, b2v(center), angle);
    out.push_back(std::move(s));
}

// Box2D aborts on a degenerate polygon, so slivers are dropped before it sees them.
void addTriangle(ShapeList& out, Vec2 a, Vec2 b, Vec2 c) {
    // Half the cross product is the area: (0,0), (1,0), (0,0.00001) has 0.000005 and is dropped.
    if (std::fabs(cross(a, b, c)) * 0.5f < 1e-5f) return;
    for (auto [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}})
        if ((p - q).length() <= 2 * b2_linearSlop) return;
    b2Vec2 v[3] = {b2v(a), b2v(b), b2v(c)};
    auto s = std::make_unique<b2PolygonShape>();
    s->Set(v, 3);
    out.push_back(std::move(s));
}

// Valid for counterclockwise triangles only. Points on an edge count as inside, so a vertex that
// merely touches a candidate ear blocks it.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Cuts a simple polygon into triangles by clipping ears.
void triangulate(std::vector<Vec2> poly, ShapeList& out) {
    float area = 0;
    for (size_t i = 0; i < poly.size(); ++i) area += cross({}, poly[i], poly[(i + 1) % poly.size()]);
    // The sum is twice the signed area, negative for clockwise input (-2 for a unit square). The
    // corner and inside tests below both assume counterclockwise order.
    if (area < 0) std::reverse(poly.begin(), poly.end());
    while (poly.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < poly.size() && !clipped; ++i) {
            size_t n = poly.size();
            Vec2 a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
            if (cross(a, b, c) <= 0) continue;  // reflex or flat corner
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
                empty = !insideTriangle(poly[j], a, b, c);
            }
            if (!empty) continue;
            addTriangle(out, a, b, c);
            // The corner goes even if addTriangle dropped it as a sliver, so each round shortens
            // the outline and the loop ends.
            poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) return;  // not a simple polygon; keep what was cut
    }
    if (poly.size() == 3) addTriangle(out, poly[0], poly[1], poly[2]);
}

}  // namespace

// Scale, then rotate, then shift. With scale (2,1), a quarter turn and origin (5,0), point (1,0)
// becomes (2,0), then (0,2), then (5,2).
Vec2 ShapeFrame::map(Vec2 p) const {
    Vec2 s{p.x * scale.x, p.y * scale.y};
    float c = std::cos(angle), sn = std::sin(angle);
    return origin + Vec2{c * s.x - sn * s.y, sn * s.x + c * s.y};
}

float ShapeFrame::roundScale() const { return std::max(std::fabs(scale.x), std::fabs(scale.y)); }

// ---- Collider2D

void Collider2D::OnEnable() {
    physics_ = &PhysicsWorld::of(world());
    physics_->colliderChanged(*this);
}

// Takes the same path as an edit: the rebuild removes the old fixtures, finds the collider
// inactive and adds none.
void Collider2D::OnDisable() { changed(); }

void Collider2D::OnDestroy() {
    if (physics_) physics_->colliderGone(*this);
}

// Before the first enable there is no world to tell; setters just store their values, and OnEnable
// reports the collider.
void Collider2D::changed() {
    if (physics_ && id_ != 0) physics_->colliderChanged(*this);
}

void Collider2D::setIsTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    changed();
}

void Collider2D::setOffset(Vec2 o) {
    if (offset_ == o) return;
    offset_ = o;
    changed();
}

void Collider2D::setFriction(float f) {
    friction_ = f;
    changed();
}

void Collider2D::setBounciness(float b) {
    bounciness_ = b;
    changed();
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody2D>(); }

bool Collider2D::OverlapPoint(Vec2 worldPoint) {
    return physics_ && isActiveAndEnabled() && physics_->colliderContains(*this, worldPoint);
}

// ---- shapes

void CircleCollider2D::setRadius(float r) {
    if (radius_ == r) return;
    radius_ = r;
    changed();
}

void CircleCollider2D::buildShapes(const ShapeFrame& frame, ShapeList& out) const {
    // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 at scale (2,3) gives
    // 1.5.
    addCircle(out, frame.map(offset()), std::fabs(radius_) * frame.roundScale());
}

void BoxCollider2D::setSize(Vec2 s) {
    if (size_ == s) return;
    size_ = s;
    changed();
}

void BoxCollider2D::buildShapes(const ShapeFrame& frame, ShapeList& out) const {
    float hx = std::fabs(size_.x * frame.scale.x) * 0.5f, hy = std::fabs(size_.y * frame.scale.y) * 0.5f;
    addBox(out, frame.map(offset()), hx, hy, frame.angle);
}

void CapsuleCollider2D::setSize(Vec2 s) {
    if (size_ == s) return;
    size_ = s;
    changed();
}

void CapsuleCollider2D::setDirection(CapsuleDirection2D d) {
    if (direction_ == d) return;
    direction_ = d;
    changed();
}

void CapsuleCollider2D::buildShapes(const ShapeFrame& frame, ShapeList& out) const {
    float w = std::fabs(size_.x * frame.scale.x), h = std::fabs(size_.y * frame.scale.y);
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    float r = (vertical ? w : h) * 0.5f;
    // Half the distance between the cap centers. A vertical 1 x 3 capsule has r = 0.5 and half =
    // 1: caps 1 above and below the center, total length 3.
    float half = std::max(0.0f, (vertical ? h : w) * 0.5f - r);
    Vec2 center = frame.map(offset());
    if (half <= kTiny) {
        addCircle(out, center, r);
        return;
    }
    float c = std::cos(frame.angle), s = std::sin(frame.angle);
    // The body-frame direction of the capsule's long axis: local up or local right turned by the
    // frame's angle.
    Vec2 axis = vertical ? Vec2{-s * half, c * half} : Vec2{c * half, s * half};
    addCircle(out, center - axis, r);
    addCircle(out, center + axis, r);
    addBox(out, center, vertical ? r : half, vertical ? half : r, frame.angle);
}

void PolygonCollider2D::setPoints(std::vector<Vec2> pts) {
    points_ = std::move(pts);
    changed();
}

void PolygonCollider2D::buildShapes(const ShapeFrame& frame, ShapeList& out) const {
    std::vector<Vec2> mapped;
    for (Vec2 p : points_) {
        Vec2 m = frame.map(p + offset());
        // Compared after mapping, since the limit is a distance in the body's frame: a small scale
        // can merge points that are apart locally. The loop below also drops end points that
        // repeat the first.
        if (mapped.empty() || (m - mapped.back()).length() > 2 * b2_linearSlop) mapped.push_back(m);
    }
    while (mapped.size() > 1 && (mapped.front() - mapped.back()).length() <= 2 * b2_linearSlop) mapped.pop_back();
    if (mapped.size() >= 3) triangulate(std::move(mapped), out);
}

void EdgeCollider2D::setPoints(std::vector<Vec2> pts) {
    points_ = std::move(pts);
    changed();
}

void EdgeCollider2D::buildShapes(const ShapeFrame& frame, ShapeList& out) const {
    std::vector<b2Vec2> v;
    for (Vec2 p : points_) {
        b2Vec2 m = b2v(frame.map(p + offset()));
        // Measured from the last kept point, so a run of tiny steps is thinned, not lost: x = 0,
        // 0.006, 0.012 keeps 0 and 0.012.
        if (v.empty() || b2Distance(m, v.back()) > 2 * b2_linearSlop) v.push_back(m);
    }
    // Box2D chains collide on one side only; terrain must stop pieces from either side.
    for (size_t i = 0; i + 1 < v.size(); ++i) {
        auto s = std::make_unique<b2EdgeShape>();
        s->SetTwoSided(v[i], v[i + 1]);
        out.push_back(std::move(s));
    }
}

}  // namespace wex
