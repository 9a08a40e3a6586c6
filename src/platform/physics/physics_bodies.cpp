// Applying pending changes: creating, rebuilding and removing Box2D bodies and fixtures, always
// outside the Box2D step, and following transforms that code has moved.
#include <algorithm>

#include "platform/physics/physics_world_impl.h"

namespace wex {

namespace {

b2BodyType toB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

Vec2 rotate(Vec2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Where a collider sits relative to the object that carries its body.
ShapeFrame frameIn(const Collider2D& c, const GameObject* bodyObject) {
    ShapeFrame f;
    Vec3 s = c.transform().lossyScale();
    f.scale = {s.x, s.y};
    if (!bodyObject || bodyObject == &c.gameObject()) return f;
    const Transform& bt = bodyObject->transform();
    float bodyRot = bt.rotation() * mathf::kDeg2Rad;
    f.origin = rotate(c.transform().position().xy() - bt.position().xy(), -bodyRot);
    f.angle = c.transform().rotation() * mathf::kDeg2Rad - bodyRot;
    return f;
}

bool sameFrame(const ShapeFrame& a, const ShapeFrame& b) {
    return a.origin == b.origin && a.angle == b.angle && a.scale == b.scale;
}

}  // namespace

void PhysicsWorld::Impl::flush() {
    if (b2.IsLocked()) return;
    auto gone = std::move(goneColliders);
    goneColliders.clear();
    for (auto id : gone) {
        auto it = colliders.find(id);
        if (it == colliders.end()) continue;
        destroyFixtures(id, it->second);
        colliders.erase(it);
    }
    auto goneB = std::move(goneBodies);
    goneBodies.clear();
    for (auto id : goneB) {
        auto it = bodies.find(id);
        if (it == bodies.end()) continue;
        if (b2Body* body = it->second.body) {
            // Box2D takes the fixtures with the body; colliders that lived on it find a new home.
            for (auto& [cid, cs] : colliders) {
                if (cs.host != body) continue;
                cs.fixtures.clear();
                cs.host = nullptr;
                cs.built = false;
                triggers.erase(cid);
                if (!cs.dirty) {
                    cs.dirty = true;
                    dirtyColliders.push_back(cid);
                }
            }
            b2.DestroyBody(body);
        }
        bodies.erase(it);
    }
    // Creating a body marks the colliders beneath it, so bodies go first.
    for (size_t i = 0; i < dirtyBodies.size(); ++i) {
        auto it = bodies.find(dirtyBodies[i]);
        if (it == bodies.end() || !it->second.dirty) continue;
        it->second.dirty = false;
        applyBody(it->first, it->second);
    }
    dirtyBodies.clear();
    for (size_t i = 0; i < dirtyColliders.size(); ++i) {
        auto it = colliders.find(dirtyColliders[i]);
        if (it == colliders.end() || !it->second.dirty) continue;
        it->second.dirty = false;
        rebuildCollider(it->first, it->second);
    }
    dirtyColliders.clear();
    applyPendingMass();
}

void PhysicsWorld::Impl::markMass(BodySlot& slot) {
    slot.massDirty = true;
    massPending = true;
}

void PhysicsWorld::Impl::applyPendingMass() {
    // Flushes run before every query as well as every step: the walk over all bodies is skipped
    // unless some body's mass is waiting.
    if (!massPending) return;
    massPending = false;
    for (auto& [id, slot] : bodies)
        if (slot.massDirty) applyMass(slot);
}

void PhysicsWorld::Impl::applyBody(std::uint32_t id, BodySlot& slot) {
    Rigidbody2D* rb = slot.rb;
    if (!rb) return;
    bool live = rb->isActiveAndEnabled();
    bool simulate = live && rb->simulated_;
    Transform& t = rb->transform();
    if (!slot.body) {
        if (!live) return;
        b2BodyDef def;
        def.type = toB2(rb->type_);
        def.position = wex::toB2(t.position().xy());
        def.angle = t.rotation() * mathf::kDeg2Rad;
        def.linearVelocity = wex::toB2(rb->velocity_);
        def.angularVelocity = rb->angularVelocity_ * mathf::kDeg2Rad;
        def.gravityScale = rb->gravityScale_;
        def.linearDamping = rb->drag_;
        def.angularDamping = rb->angularDrag_;
        def.fixedRotation = rb->freezeRotation_;
        def.allowSleep = rb->canSleep_;
        def.enabled = simulate;
        def.userData.pointer = id;
        slot.body = b2.CreateBody(&def);
        rb->body_ = slot.body;
        slot.syncedPos = t.position().xy();
        slot.syncedRot = t.rotation();
        markMass(slot);
        markCollidersUnder(rb->gameObject());
        return;
    }
    b2Body* b = slot.body;
    if (b->GetType() != toB2(rb->type_)) {
        b->SetType(toB2(rb->type_));
        markMass(slot);
    }
    if (b->IsFixedRotation() != rb->freezeRotation_) {
        b->SetFixedRotation(rb->freezeRotation_);
        markMass(slot);
    }
    if (b->IsEnabled() && !simulate) {
        rb->velocity_ = fromB2(b->GetLinearVelocity());
        rb->angularVelocity_ = b->GetAngularVelocity() * mathf::kRad2Deg;
        b->SetEnabled(false);
    } else if (!b->IsEnabled() && simulate) {
        // Coming back (a pooled object spawned again): start from where the transform is now.
        b->SetTransform(wex::toB2(t.position().xy()), t.rotation() * mathf::kDeg2Rad);
        slot.syncedPos = t.position().xy();
        slot.syncedRot = t.rotation();
        b->SetEnabled(true);
        b->SetAwake(true);
    }
}

void PhysicsWorld::Impl::applyMass(BodySlot& slot) {
    slot.massDirty = false;
    b2Body* b = slot.body;
    if (!b || !slot.rb) return;
    b->ResetMassData();
    if (b->GetType() != b2_dynamicBody) return;
    b2MassData md;
    b->GetMassData(&md);
    float mass = std::max(slot.rb->mass_, 1e-4f);
    if (md.mass > 0) {
        // Inertia about the body origin scales with the density like the mass does.
        md.I *= mass / md.mass;
    } else {
        md.center = b2Vec2_zero;
        md.I = 0;
    }
    md.mass = mass;
    b->SetMassData(&md);
}

void PhysicsWorld::Impl::destroyFixtures(std::uint32_t id, ColliderSlot& slot) {
    triggers.erase(id);
    if (slot.ownsHost && slot.host) {
        b2.DestroyBody(slot.host);
    } else if (slot.host) {
        for (b2Fixture* f : slot.fixtures) slot.host->DestroyFixture(f);
        auto it = bodies.find(slot.hostBodyId);
        if (it != bodies.end()) markMass(it->second);
    }
    slot.fixtures.clear();
    slot.host = nullptr;
    slot.ownsHost = false;
    slot.hostBodyId = 0;
    slot.built = false;
}

void PhysicsWorld::Impl::rebuildCollider(std::uint32_t id, ColliderSlot& slot) {
    destroyFixtures(id, slot);
    Collider2D* c = slot.collider;
    if (!c || !c->isActiveAndEnabled()) return;
    Rigidbody2D* rb = c->attachedRigidbody();
    BodySlot* bs = nullptr;
    if (rb && rb->id_ != 0)
        if (auto it = bodies.find(rb->id_); it != bodies.end() && it->second.body) bs = &it->second;
    Transform& t = c->transform();
    if (bs) {
        slot.host = bs->body;
        slot.hostBodyId = rb->id_;
        slot.frame = frameIn(*c, &rb->gameObject());
        markMass(*bs);
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = wex::toB2(t.position().xy());
        def.angle = t.rotation() * mathf::kDeg2Rad;
        slot.host = b2.CreateBody(&def);
        slot.ownsHost = true;
        slot.syncedPos = t.position().xy();
        slot.syncedRot = t.rotation();
        slot.frame = frameIn(*c, nullptr);
    }
    slot.layer = validLayer(c->gameObject().layer());
    slot.sensor = c->isTrigger_;
    ShapeList shapes;
    c->buildShapes(slot.frame, shapes);
    for (auto& shape : shapes) {
        b2FixtureDef fd;
        fd.shape = shape.get();
        fd.density = 1;
        fd.friction = c->friction_;
        fd.restitution = c->bounciness_;
        fd.isSensor = slot.sensor;
        fd.userData.pointer = id;
        slot.fixtures.push_back(slot.host->CreateFixture(&fd));
    }
    slot.built = true;
    if (slot.sensor) triggers.insert(id);
}

void PhysicsWorld::Impl::markCollidersUnder(GameObject& go) {
    for (Collider2D* c : go.GetComponentsInChildren<Collider2D>(true)) {
        if (c->id_ == 0) continue;
        auto it = colliders.find(c->id_);
        if (it == colliders.end() || it->second.dirty) continue;
        it->second.dirty = true;
        dirtyColliders.push_back(c->id_);
    }
}

void PhysicsWorld::Impl::syncTransforms() {
    if (syncedEpoch == g_placementEpoch) return;
    // Only transforms whose pose version moved since they were last matched are looked at; reading
    // the pose refreshes the transform, so its next change raises the version again.
    for (auto& [id, slot] : bodies) {
        b2Body* b = slot.body;
        if (!b || !slot.rb || !b->IsEnabled()) continue;
        // Through the object, which inlines: these walks run over every body and collider each step.
        const Transform& t = slot.rb->gameObject().transform();
        if (t.poseVersion() == slot.seenVersion) continue;
        slot.seenVersion = t.poseVersion();
        Vec2 p = t.position().xy();
        float r = t.rotation();
        if (p == slot.syncedPos && r == slot.syncedRot) continue;
        b->SetTransform(wex::toB2(p), r * mathf::kDeg2Rad);
        b->SetAwake(true);
        slot.syncedPos = p;
        slot.syncedRot = r;
    }
    bool rebuilt = false;
    for (auto& [id, slot] : colliders) {
        Collider2D* c = slot.collider;
        if (!slot.built || !c) continue;
        const Transform& ct = c->gameObject().transform();
        if (ct.poseVersion() == slot.seenVersion) continue;
        const BodySlot* host = nullptr;
        if (!slot.ownsHost)
            if (auto it = bodies.find(slot.hostBodyId); it != bodies.end() && it->second.rb) host = &it->second;
        const GameObject* bodyObject = host ? &host->rb->gameObject() : nullptr;
        // Moved by its own body's write-back alone, which left the transform refreshed: a pose
        // change of the body's object leaves the shapes built in the body's frame (they depend
        // on the scale only) and the layer as they were.
        if (bodyObject == &c->gameObject() && slot.seenVersion == host->writeBackFrom &&
            ct.poseVersion() == host->writeBackTo) {
            slot.seenVersion = ct.poseVersion();
            continue;
        }
        slot.seenVersion = ct.poseVersion();
        ct.localToWorld();  // refreshed, so that its next change is seen
        int layer = validLayer(c->gameObject().layer());
        if (layer != slot.layer) {
            slot.layer = layer;
            for (b2Fixture* f : slot.fixtures) f->Refilter();
        }
        if (!sameFrame(frameIn(*c, bodyObject), slot.frame)) {
            rebuildCollider(id, slot);
            rebuilt = true;
            continue;
        }
        if (slot.ownsHost) {
            const Transform& t = c->transform();
            Vec2 p = t.position().xy();
            float r = t.rotation();
            if (p == slot.syncedPos && r == slot.syncedRot) continue;
            slot.host->SetTransform(wex::toB2(p), r * mathf::kDeg2Rad);
            slot.syncedPos = p;
            slot.syncedRot = r;
        }
    }
    if (rebuilt) applyPendingMass();
    syncedEpoch = g_placementEpoch;
}

}  // namespace wex
