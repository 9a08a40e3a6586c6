#pragma once
// Value types of the 2D physics layer: layer masks, query filters, hits, contacts and the
// interface through which components hear about contacts.
#include <cstdint>
#include <limits>

#include "platform/core/math.h"

namespace wex {

class Collider2D;
class Rigidbody2D;
class Transform;

inline constexpr int kLayerCount = 32;
inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kUILayer = 5;
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
// What a query sees unless told otherwise: every layer but "Ignore Raycast".
inline constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

constexpr std::uint32_t layerBit(int layer) {
    return layer >= 0 && layer < kLayerCount ? (1u << layer) : 0u;
}

// Which colliders a query may return.
struct QueryFilter {
    std::uint32_t layerMask = kDefaultRaycastLayers;
    bool includeTriggers = true;
};

// The first collider a ray meets. Converts to false when nothing was hit. The collider pointer is
// good until the end of the frame (destroyed objects are freed then); keep a Ref<> for longer.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point{};
    Vec2 normal{};
    float distance = 0;
    float fraction = 0;  // of the ray's length

    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
};

// One side's view of a solid contact.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // this side's collider
    Vec2 point{};                         // a world contact point (the middle of a two-point manifold)
    Vec2 normal{};                        // unit, from the other collider toward this one
    Vec2 relativeVelocity{};              // velocity of the other body relative to this one
    int contactCount = 0;

    Rigidbody2D* rigidbody() const;  // the other collider's body, or nullptr for a static one
    Transform* transform() const;    // the other collider's transform
};

// Components that want contact callbacks inherit this next to Component. Callbacks arrive after
// the physics step that found the contact, behind guarded(), only on active and enabled
// components. A callback may destroy or deactivate either object and may create new bodies.
class ContactListener {
public:
    virtual ~ContactListener() = default;
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    // Every physics step while the two overlap, the entering step included.
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
};

}  // namespace wex
