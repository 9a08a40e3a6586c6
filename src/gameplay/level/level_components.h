#pragma once
// Everything a level template names, registered with the ComponentRegistry in one call: the
// level definition (LevelSetting with its value types and enumerations) and readers for the
// engine components the board is built of (colliders, the rigid body, the sprite renderer).
//
// Field names of the engine components in templates:
//   CircleCollider2D   radius, offset, isTrigger, friction, bounciness
//   BoxCollider2D      size, offset, isTrigger, friction, bounciness
//   PolygonCollider2D  points, offset, isTrigger, friction, bounciness
//   EdgeCollider2D     points, offset, isTrigger, friction, bounciness
//   Rigidbody2D        bodyType ("Dynamic", "Kinematic", "Static"), gravityScale, mass, drag,
//                      angularDrag, freezeRotation, canSleep
//   SpriteRenderer     sprite, size, color, sortingOrder, flipX, flipY (the foundation's reader,
//                      registered here too, with the UI readers)
// An engine component that already has a reader keeps it.
namespace wex {

void registerLevelComponents();

}  // namespace wex
