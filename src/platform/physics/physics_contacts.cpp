// Contacts: solid contacts recorded from Box2D, trigger overlaps found by our own pass, and the
// delivery of both to ContactListener components after the step.
#include <algorithm>

#include "platform/physics/physics_world_impl.h"
#include "platform/scene/type_slot.h"

namespace wex {

namespace {

// rebuildCollider stores the collider's id here, not its address, so an event can outlive the
// collider and still be looked up.
std::uint32_t idOf(b2Fixture* f) { return static_cast<std::uint32_t>(f->GetUserData().pointer); }

// Copies what listeners need while the contact is still valid; Box2D may reuse it after the
// callback.
ContactEvent eventFor(ContactKind kind, b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    ContactEvent e{kind, idOf(fa), idOf(fb)};
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    int n = contact->GetManifold()->pointCount;
    e.pointCount = n;
    // A contact that has ended can have no points; Box2D then leaves wm unset, so it must not be
    // read. With two points the event gets their midpoint.
    if (n > 0) {
        b2Vec2 p = n == 2 ? 0.5f * (wm.points[0] + wm.points[1]) : wm.points[0];
        e.point = fromB2(p);
        e.normal = fromB2(wm.normal);
    }
    e.velocityOfBRelativeToA = fromB2(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity());
    // The smaller id goes first, whatever order Box2D chose. Swapping the sides reverses both
    // directions: ids 7 and 3 with normal (0,1) become 3 and 7 with (0,-1).
    if (e.a > e.b) {
        std::swap(e.a, e.b);
        e.normal = -e.normal;
        e.velocityOfBRelativeToA = -e.velocityOfBRelativeToA;
    }
    return e;
}

}  // namespace

// The world is locked during this callback, so it only records; dispatch runs the listeners later.
// Sensors are left to detectTriggers. Box2D reports fixture pairs, so a collider of several shapes
// can record several events against one other collider.
void ContactRecorder::BeginContact(b2Contact* contact) {
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) return;
    out->push_back(eventFor(ContactKind::CollisionEnter, contact));
}

// Box2D also calls this when a touching fixture is destroyed, so a rebuild can record an exit
// outside a step.
void ContactRecorder::EndContact(b2Contact* contact) {
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) return;
    out->push_back(eventFor(ContactKind::CollisionExit, contact));
}

// ---- triggers

void PhysicsWorld::Impl::detectTriggers() {
    struct Collector : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            return true;
        }
    } collector;
    // A set, so a pair found through several shapes counts once, and events come out in id order.
    std::set<std::pair<std::uint32_t, std::uint32_t>> now;
    for (std::uint32_t tid : triggers) {
        auto it = colliders.find(tid);
        if (it == colliders.end() || !it->second.collider) continue;
        const ColliderSlot& ts = it->second;
        for (b2Fixture* f : ts.fixtures) {
            // Fixtures of a disabled body have no broad-phase proxy, which GetAABB needs.
            if (!f->GetBody()->IsEnabled()) continue;
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                collector.found.clear();
                // Only a coarse search: the boxes are enlarged by Box2D, so fixturesOverlap has
                // the last word.
                b2.QueryAABB(&collector, f->GetAABB(child));
                for (b2Fixture* g : collector.found) {
                    std::uint32_t oid = idOf(g);
                    // Skips the trigger's own shapes and other colliders carried by the same body.
                    if (oid == tid || g->GetBody() == f->GetBody()) continue;
                    // Sorted so that two triggers finding each other give one pair, (3,7) from
                    // either side. minmax returns references, so tid and oid must stay named
                    // variables while the pair is used.
                    auto pair = std::minmax(tid, oid);
                    if (now.count(pair)) continue;
                    auto ot = colliders.find(oid);
                    if (ot == colliders.end() || !ot->second.collider) continue;
                    // A trigger meets a collider only when one of the two has a body that moves.
                    if (f->GetBody()->GetType() == b2_staticBody && g->GetBody()->GetType() == b2_staticBody) continue;
                    // An AABB query bypasses Box2D's contact filter, so the layer matrix is
                    // checked by hand.
                    if (!(matrix[ts.layer] & layerBit(ot->second.layer))) continue;
                    if (fixturesOverlap(*f, *g)) now.insert(pair);
                }
            }
        }
    }
    // Compares this pass with the last. From {(1,2), (1,3)} to {(1,3), (1,4)}: exit (1,2), enter
    // (1,4), then stay for (1,3) and (1,4), so a new pair gets enter and stay together.
    for (auto& p : triggerPairs)
        if (!now.count(p)) events.push_back({ContactKind::TriggerExit, p.first, p.second});
    for (auto& p : now)
        if (!triggerPairs.count(p)) events.push_back({ContactKind::TriggerEnter, p.first, p.second});
    for (auto& p : now) events.push_back({ContactKind::TriggerStay, p.first, p.second});
    triggerPairs = std::move(now);
}

// ---- delivery

namespace {

template <class F>
void toListeners(Collider2D& self, const char* where, F&& call) {
    // Listeners on the collider's own object hear first, then those on its body's object. The
    // second slot stays empty when both are the same object, so nobody is called twice.
    GameObject* targets[2] = {&self.gameObject(), nullptr};
    if (Rigidbody2D* rb = self.attachedRigidbody(); rb && &rb->gameObject() != targets[0]) targets[1] = &rb->gameObject();
    for (GameObject* go : targets) {
        if (!go) continue;
        auto comps = go->components();  // a callback may add components
        for (auto& c : comps) {
            // Checked just before each call, since an earlier callback may have disabled this
            // component.
            if (!c->isActiveAndEnabled()) continue;
            if (auto* l = detail::componentAs<ContactListener>(c.get())) guarded(where, [&] { call(*l); });
        }
    }
}

Collision2D viewFrom(Collider2D& self, Collider2D& other, const ContactEvent& e, bool selfIsA) {
    Collision2D c;
    c.collider = &other;
    c.otherCollider = &self;
    c.point = e.point;
    // The manifold normal points from a to b; each side sees it pointing toward itself.
    c.normal = selfIsA ? -e.normal : e.normal;
    // Velocity of the other collider as seen from self: if A rests and B falls at (0,-3), A gets
    // (0,-3) and B gets (0,3).
    c.relativeVelocity = selfIsA ? e.velocityOfBRelativeToA : -e.velocityOfBRelativeToA;
    c.contactCount = e.pointCount;
    return c;
}

}  // namespace

void PhysicsWorld::Impl::dispatch() {
    // Callbacks can cause new events, for example by destroying a collider. Moving the list out
    // keeps this loop's range intact and leaves those events for a later dispatch.
    auto batch = std::move(events);
    events.clear();
    for (const ContactEvent& e : batch) {
        for (int side = 0; side < 2; ++side) {
            // Look both up again for each side: the previous callback may have destroyed either.
            Collider2D* a = colliderById(e.a);
            Collider2D* b = colliderById(e.b);
            // Ends this event only; the remaining side is not told, and the batch goes on.
            if (!a || !b) break;
            Collider2D& self = side == 0 ? *a : *b;
            Collider2D& other = side == 0 ? *b : *a;
            switch (e.kind) {
                case ContactKind::CollisionEnter: {
                    Collision2D c = viewFrom(self, other, e, side == 0);
                    toListeners(self, "OnCollisionEnter2D", [&](ContactListener& l) { l.OnCollisionEnter2D(c); });
                    break;
                }
                case ContactKind::CollisionExit: {
                    Collision2D c = viewFrom(self, other, e, side == 0);
                    toListeners(self, "OnCollisionExit2D", [&](ContactListener& l) { l.OnCollisionExit2D(c); });
                    break;
                }
                case ContactKind::TriggerEnter:
                    toListeners(self, "OnTriggerEnter2D", [&](ContactListener& l) { l.OnTriggerEnter2D(other); });
                    break;
                case ContactKind::TriggerStay:
                    toListeners(self, "OnTriggerStay2D", [&](ContactListener& l) { l.OnTriggerStay2D(other); });
                    break;
                case ContactKind::TriggerExit:
                    toListeners(self, "OnTriggerExit2D", [&](ContactListener& l) { l.OnTriggerExit2D(other); });
                    break;
            }
        }
    }
}

}  // namespace wex
