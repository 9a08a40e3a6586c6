#pragma once
// Orthographic camera. It looks down -z at its transform's position (plus a shake offset) and
// shows orthographicSize world units above and below its centre; the width follows the logical
// screen's aspect (Screen). Screen points are logical pixels, bottom-left origin; viewport points
// run 0..1 over the camera's viewport rectangle.
//
// The camera whose object is tagged "MainCamera" is Camera::main(). The UI canvas is seen by its
// own camera (Canvas::setCamera).
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/world.h"

namespace wex {

class Camera : public Component {
    WEX_COMPONENT(Camera)
public:
    static constexpr std::string_view kMainTag = "MainCamera";

    // The first active, enabled camera tagged "MainCamera", or null.
    static Camera* main();
    static Camera* main(World& world);
    // Every active, enabled camera of the world, in the order they were enabled.
    static std::vector<Camera*> allCameras(World& world);

    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }
    // Width / height of the view: the logical screen's aspect times the viewport's.
    float aspect() const;
    // Viewport rectangle in normalized screen coordinates, (0, 0, 1, 1) by default.
    Rect viewport() const { return viewport_; }
    void setViewport(Rect r) { viewport_ = r; }
    // Lower depths draw first.
    float depth() const { return depth_; }
    void setDepth(float d) { depth_ = d; }
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c) { background_ = c; }

    // Offset added on top of the transform's position; shake tweens drive it and reset it to zero.
    Vec3 shakeOffset() const { return shake_; }
    void setShakeOffset(Vec3 offset) { shake_ = offset; }
    // The point the camera looks from: transform position + shake offset.
    Vec3 viewPosition() const;
    // Half extents of the view in world units.
    Vec2 halfExtents() const { return {orthographicSize_ * aspect(), orthographicSize_}; }
    // The visible world rectangle.
    Rect worldRect() const;

    // Conversions. z passes through: a screen or viewport point's z is the distance in front of
    // the camera, so screenToWorldPoint gives z = camera z + point z, and worldToScreenPoint gives
    // z = point z - camera z.
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 screenToViewportPoint(Vec3 screen) const;
    Vec3 viewportToScreenPoint(Vec3 viewport) const;
    // The world-to-screen map as an affine matrix (x and y).
    Affine2 worldToScreenMatrix() const;
    // Screen size in logical pixels of one world unit.
    float pixelsPerWorldUnit() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool wantsUpdate() const override { return false; }

private:
    float orthographicSize_ = 6.67f;
    Rect viewport_{0, 0, 1, 1};
    float depth_ = 0;
    Color background_{0.1f, 0.1f, 0.15f, 1};
    Vec3 shake_{};
};

}  // namespace wex
