#pragma once
// The 2D physics world of a World (one per World, created on first use), on Box2D.
//
// Each frame, in FramePhase::Physics, the frame time feeds an accumulator that runs fixed steps of
// 0.02 s (at most 5 per frame; time beyond that is dropped so a stall does not snowball). One step:
// pending body and collider changes are applied and moved transforms teleport their bodies; step
// callbacks run; Box2D steps; bodies write their pose back to their transforms; contact callbacks
// are delivered. Box2D is never touched structurally inside its own step: every creation,
// destruction and rebuild waits in the pending list, which is also applied before each query.
//
// Queries return colliders in increasing colliderId() order (the order in which colliders were
// first enabled), each collider once, and test the exact shapes, not bounding boxes. Only active,
// enabled colliders of simulated bodies are seen.
//
// Contact callbacks of a step arrive in this order: solid contact begins and ends in the order
// Box2D found them, then trigger exits, trigger enters and trigger stays, each sorted by the pair
// of collider ids. For each pair the collider with the lower id hears first.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/clock.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/world.h"

class b2World;
class b2Fixture;

namespace wex {

class PhysicsWorld : public Service {
public:
    static constexpr Micros kFixedStepMicros = 20'000;
    static constexpr float kFixedStep = 0.02f;
    static constexpr int kMaxStepsPerFrame = 5;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    static constexpr Vec2 kDefaultGravity{0, -9.81f};

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world's physics, created when first asked for.
    static PhysicsWorld& of(World& world) { return world.service<PhysicsWorld>(); }

    // Setting the gravity wakes every body, so a resting pile reacts at once.
    Vec2 gravity() const;
    void setGravity(Vec2 g);

    // Layers come from GameObject::layer(), 0..31. Every pair collides unless switched off.
    void setLayerCollision(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;
    // Layer names: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5 are built in.
    void setLayerName(int layer, std::string name);
    int layerFromName(std::string_view name) const;  // -1 when unknown
    std::uint32_t layerMask(std::initializer_list<std::string_view> names) const;

    // Every collider touching the shape. Angles in degrees; size is the full width and height.
    std::vector<Collider2D*> overlapCircle(Vec2 center, float radius, const QueryFilter& filter = {});
    std::vector<Collider2D*> overlapBox(Vec2 center, Vec2 size, float angle, const QueryFilter& filter = {});
    std::vector<Collider2D*> overlapCapsule(Vec2 center, Vec2 size, CapsuleDirection2D direction, float angle,
                                            const QueryFilter& filter = {});
    std::vector<Collider2D*> overlapPoint(Vec2 point, const QueryFilter& filter = {});
    // The first collider along the ray within `distance`. A zero direction tests the point itself
    // and returns the first collider containing it (distance 0, zero normal). A ray starting inside
    // a solid shape does not hit that shape.
    RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                         const QueryFilter& filter = {});

    // Work to run before every fixed step (the countdowns that live in physics time), in
    // registration order, behind guarded(). The argument is the step length in seconds.
    using StepFn = std::function<void(float)>;
    int addStepCallback(std::string name, StepFn fn);
    void removeStepCallback(int id);

    // Runs one fixed step now, outside the frame's accumulator.
    void step();
    std::int64_t stepCount() const { return steps_; }

    // Applies pending body and collider changes and teleports moved bodies now.
    void sync();

    b2World& box2d();
    // The live collider a fixture of box2d() belongs to, or null.
    Collider2D* colliderOf(const b2Fixture& fixture) const;

    // Used by the components.
    void bodyChanged(Rigidbody2D& rb);
    void bodyGone(Rigidbody2D& rb);
    void colliderChanged(Collider2D& c);
    void colliderGone(Collider2D& c);
    void flushPending();
    bool colliderContains(Collider2D& c, Vec2 point);

    struct Impl;  // Box2D and the id tables; defined inside the physics layer only

private:
    void frame();

    World& world_;
    std::unique_ptr<Impl> impl_;
    int systemId_ = 0;
    Micros accumulator_ = 0;
    std::int64_t steps_ = 0;
};

}  // namespace wex
