#pragma once
// Inside of the physics world: the Box2D world and the tables that tie Box2D bodies and fixtures
// to components by id. Fixtures carry a collider id in their user data, never a pointer, so a
// fixture that outlives its component for a moment resolves to nothing instead of dangling.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/physics/physics_world.h"

namespace wex {

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }
inline int validLayer(int layer) { return layer >= 0 && layer < kLayerCount ? layer : kDefaultLayer; }

struct BodySlot {
    Rigidbody2D* rb = nullptr;  // null once the component is gone
    b2Body* body = nullptr;
    bool dirty = false;
    bool massDirty = false;
    Vec2 syncedPos{};  // the transform's pose when last matched with the body
    float syncedRot = 0;
    b2Vec2 writtenPos{};  // the body's pose when last written to the transform
    float writtenAngle = 0;
    bool wasAwake = true;                // awake at the last write-back: this step may have moved it
    std::uint32_t seenVersion = ~0u;     // the transform's pose version when last matched
    // The transform's pose version before and after the last write-back that moved it: a collider
    // on the body's own object that had matched the one before, while the transform still holds
    // the one after, has seen nothing change but the body's own pose.
    std::uint32_t writeBackFrom = ~0u;
    std::uint32_t writeBackTo = ~0u;
};

struct ColliderSlot {
    Collider2D* collider = nullptr;  // null once the component is gone
    b2Body* host = nullptr;          // the body its fixtures live on
    bool ownsHost = false;           // a static body of its own
    std::uint32_t hostBodyId = 0;
    std::vector<b2Fixture*> fixtures;
    bool dirty = false;
    bool built = false;
    int layer = 0;
    bool sensor = false;
    ShapeFrame frame{};  // the frame the shapes were built in
    Vec2 syncedPos{};    // pose of an own static body
    float syncedRot = 0;
    std::uint32_t seenVersion = ~0u;  // the collider transform's pose version when last matched
};

enum class ContactKind { CollisionEnter, CollisionExit, TriggerEnter, TriggerStay, TriggerExit };

struct ContactEvent {
    ContactKind kind;
    std::uint32_t a, b;  // collider ids, a < b
    Vec2 point{};
    Vec2 normal{};  // from a toward b
    Vec2 velocityOfBRelativeToA{};
    int pointCount = 0;
};

// Records Box2D's solid contact begins and ends; they are delivered after the step.
class ContactRecorder : public b2ContactListener {
public:
    std::vector<ContactEvent>* out = nullptr;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
};

// Box2D's filter bits are 16 wide; the 32 layers are matched through the collision matrix here.
class LayerFilter : public b2ContactFilter {
public:
    PhysicsWorld::Impl* impl = nullptr;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
};

struct PhysicsWorld::Impl {
    b2World b2{toB2(kDefaultGravity)};
    ContactRecorder recorder;
    LayerFilter filter;
    std::unordered_map<std::uint32_t, BodySlot> bodies;
    std::unordered_map<std::uint32_t, ColliderSlot> colliders;
    std::vector<std::uint32_t> dirtyBodies, dirtyColliders, goneBodies, goneColliders;
    std::uint32_t nextBodyId = 1, nextColliderId = 1;
    std::set<std::uint32_t> triggers;  // built trigger colliders
    std::set<std::pair<std::uint32_t, std::uint32_t>> triggerPairs;
    std::vector<ContactEvent> events;
    std::array<std::uint32_t, kLayerCount> matrix{};
    std::array<std::string, kLayerCount> layerNames{};
    struct StepCallback {
        int id;
        std::string name;
        StepFn fn;
    };
    std::vector<StepCallback> stepCallbacks;
    int nextStepCallbackId = 1;
    // The placement epoch the bodies were last synced at: queries in a row with nothing moved in
    // between (a flood fill) skip the walk over every body and collider.
    std::uint64_t syncedEpoch = ~std::uint64_t{0};
    bool massPending = false;  // some body's massDirty is set

    Impl();
    Collider2D* colliderById(std::uint32_t id) const;

    void flush();
    void syncTransforms();
    void applyBody(std::uint32_t id, BodySlot& slot);
    void applyMass(BodySlot& slot);
    void markMass(BodySlot& slot);
    void applyPendingMass();
    void destroyFixtures(std::uint32_t id, ColliderSlot& slot);
    void rebuildCollider(std::uint32_t id, ColliderSlot& slot);
    void markCollidersUnder(GameObject& go);
    void writeBack();
    void detectTriggers();
    void dispatch();
};

// A query shape for exact tests: up to 8 vertices and a radius, at the origin's frame.
struct QueryShape {
    std::array<b2Vec2, 8> vertices{};
    int count = 0;
    float radius = 0;
    b2DistanceProxy proxy() const;
    b2AABB aabb() const;
};

bool shapesOverlap(const b2DistanceProxy& a, const b2Transform& xa, const b2Fixture& f);
bool fixturesOverlap(const b2Fixture& f, const b2Fixture& g);

}  // namespace wex
