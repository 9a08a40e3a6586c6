/*
 * Advances Box2D in fixed steps and keeps the tables that tie components to its bodies and
 * fixtures by id. Components report changes through the Changed and Gone methods, which only
 * update slots and queue ids; sync then has flush work through the queues before it matches
 * transforms. frame turns elapsed time into calls of step, which runs the callbacks, syncs,
 * advances Box2D, writes poses back, detects triggers and dispatches. That order matters:
 * callbacks can still affect the coming step, and listeners run when the transforms already hold
 * the new poses.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/physics/physics_world_impl.h"

namespace wex {

PhysicsWorld::Impl::Impl() {
    matrix.fill(kAllLayers);
    layerNames[0] = "Default";
    layerNames[1] = "TransparentFX";
    layerNames[2] = "Ignore Raycast";
    layerNames[4] = "Water";
    layerNames[5] = "UI";
    recorder.out = &events;
    // Box2D keeps the addresses of recorder and filter, and both point back into this object, so
    // an Impl must not move once built. PhysicsWorld holds it through a unique_ptr.
    filter.impl = this;
    b2.SetContactListener(&recorder);
    b2.SetContactFilter(&filter);
    b2.SetAllowSleeping(true);
}

Collider2D* PhysicsWorld::Impl::colliderById(std::uint32_t id) const {
    auto it = colliders.find(id);
    // A collider can be unresolvable in three ways: no slot, a slot cleared by colliderGone, or a
    // component that is no longer alive.
    if (it == colliders.end() || !it->second.collider || !it->second.collider->alive()) return nullptr;
    return it->second.collider;
}

bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // Triggers are found by the physics world's own overlap pass, so Box2D never pairs them.
    if (a->IsSensor() || b->IsSensor()) return false;
    auto ia = impl->colliders.find(static_cast<std::uint32_t>(a->GetUserData().pointer));
    auto ib = impl->colliders.find(static_cast<std::uint32_t>(b->GetUserData().pointer));
    if (ia == impl->colliders.end() || ib == impl->colliders.end()) return false;
    // Reading one row is enough because setLayerCollision writes both directions of a pair.
    return (impl->matrix[ia->second.layer] & layerBit(ib->second.layer)) != 0;
}

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
    systemId_ = world_.addSystem(FramePhase::Physics, "physics", [this] { frame(); });
}

// The registered system captures this, so it has to be removed before the object goes away.
PhysicsWorld::~PhysicsWorld() { world_.removeSystem(systemId_); }

b2World& PhysicsWorld::box2d() { return impl_->b2; }

Collider2D* PhysicsWorld::colliderOf(const b2Fixture& fixture) const {
    return impl_->colliderById(static_cast<std::uint32_t>(const_cast<b2Fixture&>(fixture).GetUserData().pointer));
}

Vec2 PhysicsWorld::gravity() const { return fromB2(impl_->b2.GetGravity()); }

void PhysicsWorld::setGravity(Vec2 g) {
    impl_->b2.SetGravity(toB2(g));
    // Box2D leaves sleeping bodies asleep when gravity changes.
    for (b2Body* b = impl_->b2.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

void PhysicsWorld::setLayerCollision(int layerA, int layerB, bool collide) {
    // An out-of-range layer falls back to layer 0, so a call with 40 and 3 changes the pair 0 and
    // 3.
    layerA = validLayer(layerA), layerB = validLayer(layerB);
    // Switching off layers 3 and 5 clears bit 5 in row 3 and bit 3 in row 5, which keeps the
    // matrix symmetric.
    auto set = [&](int row, int col) {
        if (collide)
            impl_->matrix[row] |= layerBit(col);
        else
            impl_->matrix[row] &= ~layerBit(col);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // Existing contacts between the two layers are re-examined on the next step.
    for (b2Body* b = impl_->b2.GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
    return (impl_->matrix[validLayer(layerA)] & layerBit(validLayer(layerB))) != 0;
}

void PhysicsWorld::setLayerName(int layer, std::string name) {
    // Unlike the collision calls, naming throws for a bad index instead of falling back to layer
    // 0.
    if (layer < 0 || layer >= kLayerCount) throw GameError("layer out of range: " + std::to_string(layer));
    impl_->layerNames[layer] = std::move(name);
}

int PhysicsWorld::layerFromName(std::string_view name) const {
    // Unnamed layers are skipped, so an empty name gives -1. If two layers share a name, the lower
    // index wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (!impl_->layerNames[i].empty() && impl_->layerNames[i] == name) return i;
    return -1;
}

std::uint32_t PhysicsWorld::layerMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    // An unknown name becomes -1, for which layerBit gives 0, so it adds nothing. "Water" and "UI"
    // give bits 4 and 5, a mask of 48.
    for (auto n : names) mask |= layerBit(layerFromName(n));
    return mask;
}

int PhysicsWorld::addStepCallback(std::string name, StepFn fn) {
    int id = impl_->nextStepCallbackId++;
    impl_->stepCallbacks.push_back({id, std::move(name), std::move(fn)});
    return id;
}

void PhysicsWorld::removeStepCallback(int id) {
    std::erase_if(impl_->stepCallbacks, [&](auto& c) { return c.id == id; });
}

// ---- registration

void PhysicsWorld::bodyChanged(Rigidbody2D& rb) {
    // Id 0 marks a body not yet registered. Its first change assigns the id and creates the slot.
    if (rb.id_ == 0) {
        rb.id_ = impl_->nextBodyId++;
        impl_->bodies[rb.id_].rb = &rb;
    }
    auto& slot = impl_->bodies[rb.id_];
    // The flag keeps an id from being queued again while it is still pending, however many changes
    // arrive.
    if (!slot.dirty) {
        slot.dirty = true;
        impl_->dirtyBodies.push_back(rb.id_);
    }
}

void PhysicsWorld::bodyGone(Rigidbody2D& rb) {
    if (rb.id_ == 0) return;
    auto it = impl_->bodies.find(rb.id_);
    if (it != impl_->bodies.end()) {
        // The slot stays until the gone list is processed, and the null pointer makes writeBack
        // skip it until then.
        it->second.rb = nullptr;
        impl_->goneBodies.push_back(rb.id_);
    }
    rb.body_ = nullptr;
}

void PhysicsWorld::colliderChanged(Collider2D& c) {
    if (c.id_ == 0) {
        c.id_ = impl_->nextColliderId++;
        impl_->colliders[c.id_].collider = &c;
    }
    auto& slot = impl_->colliders[c.id_];
    if (!slot.dirty) {
        slot.dirty = true;
        impl_->dirtyColliders.push_back(c.id_);
    }
}

void PhysicsWorld::colliderGone(Collider2D& c) {
    if (c.id_ == 0) return;
    auto it = impl_->colliders.find(c.id_);
    if (it != impl_->colliders.end()) {
        // Hides the collider from queries and colliderById at once, even while its fixtures still
        // exist.
        it->second.collider = nullptr;
        impl_->goneColliders.push_back(c.id_);
    }
}

void PhysicsWorld::flushPending() { impl_->flush(); }

void PhysicsWorld::sync() {
    // Runs first, so that bodies with pending changes are up to date when moved transforms are
    // matched to them.
    impl_->flush();
    impl_->syncTransforms();
}

// ---- stepping

void PhysicsWorld::frame() {
    accumulator_ += world_.clock().deltaMicros();
    int n = 0;
    // A 50 ms frame runs two steps and carries 10 ms over. A 130 ms frame stops after five with 30
    // ms left, which the remainder below cuts to 10 ms.
    while (accumulator_ >= kFixedStepMicros && n < kMaxStepsPerFrame) {
        step();
        accumulator_ -= kFixedStepMicros;
        ++n;
    }
    // After a stall, catching up in full would make the next frames slower still: drop the rest.
    if (accumulator_ >= kFixedStepMicros) accumulator_ %= kFixedStepMicros;
}

void PhysicsWorld::step() {
    // Iterates over a copy, since a callback may add or remove entries. One added now first runs
    // in the next step.
    auto callbacks = impl_->stepCallbacks;
    for (auto& cb : callbacks) {
        // Checks the live list, so a callback removed by an earlier one in this step no longer
        // runs.
        bool stillThere = std::any_of(impl_->stepCallbacks.begin(), impl_->stepCallbacks.end(),
                                      [&](auto& c) { return c.id == cb.id; });
        if (stillThere) guarded(cb.name.c_str(), [&] { cb.fn(kFixedStep); });
    }
    sync();
    impl_->b2.Step(kFixedStep, kVelocityIterations, kPositionIterations);
    impl_->writeBack();
    impl_->detectTriggers();
    // Counted before dispatch, so a listener that reads stepCount() sees this step included.
    ++steps_;
    impl_->dispatch();
}

void PhysicsWorld::Impl::writeBack() {
    for (auto& [id, slot] : bodies) {
        b2Body* b = slot.body;
        if (!b || !slot.rb || b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
        // A body asleep since before this step has not moved (moving a body by code wakes it); one
        // that fell asleep in this step still moved in it, so the test is on the pose itself.
        const bool awake = b->IsAwake();
        if (!awake && !slot.wasAwake) continue;
        // A body that falls asleep in this step is still written once and then marked, so the next
        // step skips it.
        slot.wasAwake = awake;
        // An unchanged pose is not written, which leaves the transform's version alone.
        if (b->GetPosition() == slot.writtenPos && b->GetAngle() == slot.writtenAngle) continue;
        slot.writtenPos = b->GetPosition();
        slot.writtenAngle = b->GetAngle();
        Transform& t = slot.rb->gameObject().transform();  // inlined: this runs per body per step
        // Read ahead of both setters, so that writeBackFrom and writeBackTo span the whole move.
        const std::uint32_t before = t.poseVersion();
        t.setPosition(fromB2(b->GetPosition()));
        // Box2D angles are in radians, while the transform takes degrees.
        t.setRotation(b->GetAngle() * mathf::kRad2Deg);
        // Read back what the transform holds, so that only moves made by code count as teleports.
        slot.syncedPos = t.position().xy();
        slot.syncedRot = t.rotation();
        slot.seenVersion = t.poseVersion();  // this move is the body's own, not one to follow
        slot.writeBackFrom = before;
        slot.writeBackTo = t.poseVersion();
    }
}

}  // namespace wex
