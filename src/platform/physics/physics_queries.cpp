// Queries: bounding boxes from Box2D's broad phase narrow the candidates, then every candidate is
// tested exactly (GJK distance between the query shape and each child of the fixture's shape).
#include <algorithm>
#include <cmath>

#include "platform/physics/physics_world_impl.h"

namespace wex {

// The proxy keeps a pointer to vertices instead of copying them, so this QueryShape has to outlive
// it and stay in place.
b2DistanceProxy QueryShape::proxy() const {
    b2DistanceProxy p;
    p.Set(vertices.data(), count, radius);
    return p;
}

// Needs at least one vertex, because the box grows from vertices[0]. The radius is added on each
// side at the end: a circle at (2, 3) with radius 1 gives (1, 2) to (3, 4).
b2AABB QueryShape::aabb() const {
    b2AABB box;
    box.lowerBound = box.upperBound = vertices[0];
    for (int i = 1; i < count; ++i) {
        box.lowerBound = b2Min(box.lowerBound, vertices[i]);
        box.upperBound = b2Max(box.upperBound, vertices[i]);
    }
    b2Vec2 r(radius, radius);
    box.lowerBound -= r;
    box.upperBound += r;
    return box;
}

namespace {

constexpr float kTouch = 10.0f * b2_epsilon;  // Box2D's own overlap tolerance

bool proxiesOverlap(const b2DistanceProxy& a, const b2Transform& xa, const b2DistanceProxy& b, const b2Transform& xb) {
    b2DistanceInput in;
    in.proxyA = a;
    in.proxyB = b;
    in.transformA = xa;
    in.transformB = xb;
    // Takes both radii off the gap. Without it a circle would count as its centre point and a
    // capsule as the segment inside it.
    in.useRadii = true;
    b2SimplexCache cache;
    // b2Distance reads the cache as a warm start, so count must be zeroed before the first call.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance < kTouch;
}

QueryShape circleShape(Vec2 c, float r) {
    QueryShape q;
    q.vertices[0] = toB2(c);
    q.count = 1;
    q.radius = std::fabs(r);
    return q;
}

// The radius stays 0, so the corners are sharp. With size (4, 2) at 90 degrees, the corner (2, 1)
// turns to (-1, 2) before the centre is added.
QueryShape boxShape(Vec2 c, Vec2 size, float degrees) {
    QueryShape q;
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    b2Rot rot(degrees * mathf::kDeg2Rad);
    const b2Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    for (int i = 0; i < 4; ++i) q.vertices[i] = toB2(c) + b2Mul(rot, corners[i]);
    q.count = 4;
    return q;
}

// Builds a segment with a radius around it. A vertical size of (1, 3) gives radius 0.5 and half 1,
// so the ends sit 1 above and below the centre and the full height is 3. When the long side is no
// longer than the width, as with a vertical (3, 1), half clamps to 0 and the result is a circle of
// radius 1.5.
QueryShape capsuleShape(Vec2 c, Vec2 size, CapsuleDirection2D dir, float degrees) {
    float w = std::fabs(size.x), h = std::fabs(size.y);
    bool vertical = dir == CapsuleDirection2D::Vertical;
    float r = (vertical ? w : h) * 0.5f;
    float half = std::max(0.0f, (vertical ? h : w) * 0.5f - r);
    QueryShape q;
    q.radius = r;
    if (half <= 0) {
        q.vertices[0] = toB2(c);
        q.count = 1;
        return q;
    }
    b2Rot rot(degrees * mathf::kDeg2Rad);
    b2Vec2 axis = b2Mul(rot, vertical ? b2Vec2(0, half) : b2Vec2(half, 0));
    q.vertices[0] = toB2(c) - axis;
    q.vertices[1] = toB2(c) + axis;
    q.count = 2;
    return q;
}

struct Collector : b2QueryCallback {
    std::vector<b2Fixture*> found;
    // Returning true keeps the search going; false would end it at the first candidate. The broad
    // phase holds padded boxes, so some candidates lie outside the query.
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

}  // namespace

namespace {
// A fixture's outline for exact tests: polygons and edges without Box2D's collision skin.
b2DistanceProxy outlineOf(const b2Shape* s, int child) {
    b2DistanceProxy p;
    p.Set(s, child);
    // A circle's radius is its real size and has to stay. On the other shapes it is only padding,
    // and keeping it would report colliders that are close but not touching.
    if (s->GetType() != b2Shape::e_circle) p.m_radius = 0;
    return p;
}
}  // namespace

bool shapesOverlap(const b2DistanceProxy& a, const b2Transform& xa, const b2Fixture& f) {
    const b2Shape* s = f.GetShape();
    const b2Transform& xf = f.GetBody()->GetTransform();
    // A chain has one child per edge, so each is measured separately and the first that touches
    // settles the answer.
    for (int child = 0; child < s->GetChildCount(); ++child) {
        b2DistanceProxy p = outlineOf(s, child);
        if (proxiesOverlap(a, xa, p, xf)) return true;
    }
    return false;
}

bool fixturesOverlap(const b2Fixture& f, const b2Fixture& g) {
    const b2Shape* s = f.GetShape();
    for (int child = 0; child < s->GetChildCount(); ++child) {
        b2DistanceProxy p = outlineOf(s, child);
        // The child of f takes the place of the query shape here, so f's body transform is passed
        // where queries pass identity.
        if (shapesOverlap(p, f.GetBody()->GetTransform(), g)) return true;
    }
    return false;
}

namespace {

// Whether a fixture's collider may be returned by a query with this filter.
Collider2D* admitted(const PhysicsWorld::Impl& impl, b2Fixture& f, const QueryFilter& filter) {
    auto it = impl.colliders.find(static_cast<std::uint32_t>(f.GetUserData().pointer));
    if (it == impl.colliders.end()) return nullptr;
    const ColliderSlot& slot = it->second;
    Collider2D* c = slot.collider;
    // colliderGone clears the pointer while the fixtures may still exist, so a candidate from
    // Box2D can lack a component.
    if (!c || !slot.built || !c->isActiveAndEnabled()) return nullptr;
    // The default mask has bit 2 cleared, so a collider on layer 2 is dropped unless the caller
    // passes a mask that includes it.
    if (!(filter.layerMask & layerBit(slot.layer))) return nullptr;
    if (slot.sensor && !filter.includeTriggers) return nullptr;
    return c;
}

std::vector<Collider2D*> overlapShape(PhysicsWorld& physics, PhysicsWorld::Impl& impl, const QueryShape& q,
                                      const QueryFilter& filter) {
    // Must come before QueryAABB, or the search would run on bodies that lag behind their
    // transforms.
    physics.sync();
    Collector collector;
    impl.b2.QueryAABB(&collector, q.aabb());
    std::vector<std::pair<std::uint32_t, Collider2D*>> hits;
    b2DistanceProxy proxy = q.proxy();
    b2Transform identity;
    // The query vertices are already in world coordinates, so they need no further transform.
    identity.SetIdentity();
    for (b2Fixture* f : collector.found) {
        Collider2D* c = admitted(impl, *f, filter);
        if (c && shapesOverlap(proxy, identity, *f)) hits.emplace_back(c->colliderId(), c);
    }
    // A collider of several fixtures (a capsule, a cut polygon, a chain) is reported once.
    std::sort(hits.begin(), hits.end(), [](auto& x, auto& y) { return x.first < y.first; });
    // std::unique drops only neighbouring duplicates and so relies on the sort above: ids 7, 3, 7
    // become 3, 7, 7 and then 3, 7.
    hits.erase(std::unique(hits.begin(), hits.end(), [](auto& x, auto& y) { return x.first == y.first; }), hits.end());
    std::vector<Collider2D*> out;
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(h.second);
    return out;
}

}  // namespace

std::vector<Collider2D*> PhysicsWorld::overlapCircle(Vec2 center, float radius, const QueryFilter& filter) {
    return overlapShape(*this, *impl_, circleShape(center, radius), filter);
}

std::vector<Collider2D*> PhysicsWorld::overlapBox(Vec2 center, Vec2 size, float angle, const QueryFilter& filter) {
    return overlapShape(*this, *impl_, boxShape(center, size, angle), filter);
}

std::vector<Collider2D*> PhysicsWorld::overlapCapsule(Vec2 center, Vec2 size, CapsuleDirection2D direction, float angle,
                                                      const QueryFilter& filter) {
    return overlapShape(*this, *impl_, capsuleShape(center, size, direction, angle), filter);
}

std::vector<Collider2D*> PhysicsWorld::overlapPoint(Vec2 point, const QueryFilter& filter) {
    // A circle of radius 0 is a single point, which touches whatever lies within kTouch of it.
    return overlapShape(*this, *impl_, circleShape(point, 0), filter);
}

bool PhysicsWorld::colliderContains(Collider2D& c, Vec2 point) {
    sync();
    auto it = impl_->colliders.find(c.colliderId());
    // Id 0 means the collider was never registered through colliderChanged.
    if (c.colliderId() == 0 || it == impl_->colliders.end()) return false;
    b2DistanceProxy proxy = circleShape(point, 0).proxy();
    b2Transform identity;
    identity.SetIdentity();
    for (b2Fixture* f : it->second.fixtures)
        if (f->GetBody()->IsEnabled() && shapesOverlap(proxy, identity, *f)) return true;
    return false;
}

RaycastHit2D PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, const QueryFilter& filter) {
    RaycastHit2D hit;
    if (direction.sqrLength() < 1e-12f) {
        auto inside = overlapPoint(origin, filter);
        if (!inside.empty()) {
            // overlapShape sorts by id, so the front is the collider with the lowest id among
            // those at the point.
            hit.collider = inside.front();
            hit.point = origin;
        }
        return hit;
    }
    sync();
    constexpr float kLongestRay = 1e5f;  // keeps an endless ray inside float precision
    float length = std::min(std::fabs(distance), kLongestRay);
    // Box2D's ray cast needs two distinct end points, so a zero length ends here as a miss.
    if (length <= 0) return hit;
    Vec2 dir = direction.normalized();
    struct Closest : b2RayCastCallback {
        const Impl* impl;
        const QueryFilter* filter;
        Collider2D* best = nullptr;
        // Starts above 1, the largest fraction Box2D reports, so the first admitted hit passes the
        // first test and best is not read while still null.
        float fraction = 2;
        b2Vec2 point, normal;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
            Collider2D* c = admitted(*impl, *f, *filter);
            if (!c) return -1;  // ignore and go on
            // Equal distances resolve to the earlier collider, so the answer never depends on tree order.
            if (fr < fraction || (fr == fraction && c->colliderId() < best->colliderId())) {
                best = c, fraction = fr, point = p, normal = n;
            }
            // Shortens the ray to this hit, so Box2D can skip whatever lies farther along.
            return fr;
        }
    } cb;
    cb.impl = impl_.get();
    cb.filter = &filter;
    Vec2 end = origin + dir * length;
    impl_->b2.RayCast(&cb, toB2(origin), toB2(end));
    if (!cb.best) return hit;
    hit.collider = cb.best;
    hit.point = fromB2(cb.point);
    hit.normal = fromB2(cb.normal);
    hit.fraction = cb.fraction;
    // dir has unit length, so the fraction scales straight to world units: 0.25 of a ray of length
    // 10 is 2.5.
    hit.distance = cb.fraction * length;
    return hit;
}

}  // namespace wex
