/*
 * Looks up the body and transform of a hit or contact through its collider on each call, so a
 * result without a collider gives null for both.
 */
#include "platform/physics/physics_types.h"

#include "platform/physics/collider2d.h"
#include "platform/scene/game_object.h"

namespace wex {

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? &collider->transform() : nullptr; }
Rigidbody2D* Collision2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* Collision2D::transform() const { return collider ? &collider->transform() : nullptr; }

}  // namespace wex
