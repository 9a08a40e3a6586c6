/*
 * Keeps a component's settings and velocity in its own fields and mirrors them onto a Box2D body
 * when there is one. Setters store the value first, then either write it straight to the body or
 * report through changed() so that PhysicsWorld can act on it. Pose and velocity getters prefer
 * the body and fall back to the transform or the saved fields. body_ is not assigned here, so each
 * use has to allow for null.
 */
#include "platform/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include "platform/physics/physics_world.h"

namespace wex {

namespace {
b2Vec2 b2v(Vec2 v) { return {v.x, v.y}; }
}  // namespace

// Flushes the world's pending work so that a call made right after enabling can find its body. The
// field is read again afterwards, and callers still check for null, as an inactive object gets no
// flush.
b2Body* Rigidbody2D::liveBody() const {
    if (!body_ && physics_ && id_ != 0 && isActiveAndEnabled()) physics_->flushPending();
    return body_;
}

void Rigidbody2D::changed() {
    // Before the first enable there is no entry to update, so the new setting just stays in its
    // field.
    if (physics_ && id_ != 0) physics_->bodyChanged(*this);
}

void Rigidbody2D::OnEnable() {
    physics_ = &PhysicsWorld::of(world());
    // Bypasses changed(), which would do nothing on the first enable while id_ is still 0.
    physics_->bodyChanged(*this);
}

void Rigidbody2D::OnDisable() {
    if (body_) {
        // Velocities are copied out before the change is reported, while the body can still be
        // read.
        velocity_ = {body_->GetLinearVelocity().x, body_->GetLinearVelocity().y};
        angularVelocity_ = body_->GetAngularVelocity() * mathf::kRad2Deg;
    }
    changed();
}

void Rigidbody2D::OnDestroy() {
    if (physics_) physics_->bodyGone(*this);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    if (type_ == type) return;
    type_ = type;
    changed();
}

Vec2 Rigidbody2D::velocity() const {
    if (body_) return {body_->GetLinearVelocity().x, body_->GetLinearVelocity().y};
    return velocity_;
}

void Rigidbody2D::setVelocity(Vec2 v) {
    velocity_ = v;
    if (b2Body* b = liveBody()) b->SetLinearVelocity(b2v(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * mathf::kRad2Deg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    // Box2D would still turn a body with fixed rotation at a set angular velocity.
    if (freezeRotation_) degreesPerSecond = 0;
    angularVelocity_ = degreesPerSecond;
    if (b2Body* b = liveBody()) b->SetAngularVelocity(degreesPerSecond * mathf::kDeg2Rad);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    b2Body* b = liveBody();
    // Without a body, an impulse of 6 on a mass of 2 adds 3 to the saved velocity.
    if (!b) {
        // No body yet (inactive): an impulse still counts, a force over no step does not.
        if (mode == ForceMode2D::Impulse && type_ == RigidbodyType2D::Dynamic) velocity_ += force / mass_;
        return;
    }
    if (mode == ForceMode2D::Force)
        b->ApplyForceToCenter(b2v(force), true);
    else
        b->ApplyLinearImpulseToCenter(b2v(force), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* b = liveBody();
    if (!b) return;
    if (mode == ForceMode2D::Force)
        b->ApplyTorque(torque, true);
    else
        b->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::setGravityScale(float s) {
    gravityScale_ = s;
    if (body_) {
        body_->SetGravityScale(s);
        // Box2D does not wake a body when its gravity scale changes, so a sleeping one would stay
        // where it rests.
        body_->SetAwake(true);
    }
}

void Rigidbody2D::setMass(float m) {
    mass_ = m;
    changed();
}

void Rigidbody2D::setDrag(float d) {
    drag_ = d;
    if (body_) body_->SetLinearDamping(d);
}

void Rigidbody2D::setAngularDrag(float d) {
    angularDrag_ = d;
    if (body_) body_->SetAngularDamping(d);
}

void Rigidbody2D::setFreezeRotation(bool on) {
    if (freezeRotation_ == on) return;
    freezeRotation_ = on;
    changed();
}

void Rigidbody2D::setSimulated(bool on) {
    if (simulated_ == on) return;
    simulated_ = on;
    changed();
}

void Rigidbody2D::setCanSleep(bool on) {
    canSleep_ = on;
    if (body_) body_->SetSleepingAllowed(on);
}

// Reports awake when there is no body, which makes IsSleeping() false.
bool Rigidbody2D::IsAwake() const { return body_ ? body_->IsAwake() : true; }

void Rigidbody2D::WakeUp() {
    if (b2Body* b = liveBody()) b->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    if (b2Body* b = liveBody()) b->SetAwake(false);
}

Vec2 Rigidbody2D::position() const {
    if (body_) return {body_->GetPosition().x, body_->GetPosition().y};
    return transform().position().xy();
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * mathf::kRad2Deg : transform().rotation();
}

}  // namespace wex
