#pragma once
// A 2D rigid body. Its colliders are those on its object and on descendants that have no nearer
// body of their own. The body follows the transform when code moves it (a teleport: velocity is
// kept) and writes its position and z rotation back after every physics step.
//
// Settings may be changed at any time; the body itself is created, rebuilt and removed outside
// the physics step. Deactivating the object takes the body out of the simulation (its velocity
// is kept for when it comes back).
#include <cstdint>

#include "platform/core/math.h"
#include "platform/scene/component.h"

class b2Body;

namespace wex {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class PhysicsWorld;

class Rigidbody2D : public Component {
    WEX_COMPONENT(Rigidbody2D)
public:
    RigidbodyType2D bodyType() const { return type_; }
    void setBodyType(RigidbodyType2D type);

    // Linear velocity in units per second, angular velocity in degrees per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    // A force acts over the next step; an impulse changes the velocity at once. Both wake the body.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float s);
    // The body's mass whatever the size of its colliders (default 1).
    float mass() const { return mass_; }
    void setMass(float m);
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool on);
    // A body that is not simulated takes part in no contact and no query.
    bool simulated() const { return simulated_; }
    void setSimulated(bool on);

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();
    void Sleep();

    // The body's pose as last simulated (the transform's, before the body exists).
    Vec2 position() const;
    float rotation() const;  // degrees

    // Lets the world sleep bodies that rest (on by default for the whole world).
    bool canSleep() const { return canSleep_; }
    void setCanSleep(bool on);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool wantsUpdate() const override { return false; }

private:
    friend class PhysicsWorld;
    b2Body* liveBody() const;  // the body, created now when it is due
    void changed();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    bool simulated_ = true;
    bool canSleep_ = true;
    // Kept while there is no body, and across deactivation.
    Vec2 velocity_{};
    float angularVelocity_ = 0;

    std::uint32_t id_ = 0;  // the body's entry in the physics world, 0 before the first enable
    b2Body* body_ = nullptr;
    PhysicsWorld* physics_ = nullptr;
};

}  // namespace wex
