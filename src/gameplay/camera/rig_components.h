#pragma once
// The scene rig's small components beside CameraManager:
//   DX             the level terrain ("Terrain/DX"): lowered to the bottom edge of screens taller
//                  than the design before its first frame (0.1 below on the design screen)
//   EliminateLine  the sweep line's trigger: clears the pieces, props and cash bubbles it meets
//   Water          the soda water: rises with the camera on the water event
//   TileMap        marks the tile grid; it does nothing
#include "foundation/core/event_manager.h"
#include "platform/core/math.h"
#include "platform/physics/physics_types.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween.h"

namespace wex {

// Moves `t` by `dy` over `seconds` as a relative move: each frame adds the eased step, so it adds
// to whatever else moves the object at the same time. Ends with the object.
Tween panBy(Transform& t, float dy, float seconds);

class DX : public Component {
    WEX_COMPONENT(DX)
public:
    static constexpr float kDesignSize = 6.67f;
    static constexpr float kBelowEdge = 0.1f;

    // How far the terrain goes down for a main camera of this orthographic size.
    static float DropFor(float orthographicSize) { return orthographicSize - kDesignSize + kBelowEdge; }

protected:
    void Start() override;
    bool wantsUpdate() const override { return false; }
};

class EliminateLine : public Component, public ContactListener {
    WEX_COMPONENT(EliminateLine)
public:
    // The trigger's box, made when the line wakes without one (world units).
    Vec2 size{8, 0.4f};

    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    void Awake() override;
    bool wantsUpdate() const override { return false; }
};

class Water : public Component {
    WEX_COMPONENT(Water)
public:
    static constexpr float kRiseTime = 5;
    void Move(const ObjectArray& arg);

protected:
    void Start() override;
    void OnDestroy() override;
    bool wantsUpdate() const override { return false; }
};

class TileMap : public Component {
    WEX_COMPONENT(TileMap)
protected:
    bool wantsUpdate() const override { return false; }
};

// Registers DX, EliminateLine, Water and TileMap with the template reader.
void registerRigComponents();

}  // namespace wex
