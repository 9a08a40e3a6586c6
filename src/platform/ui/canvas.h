#pragma once
// Canvas: the root of a UI tree (its object needs a RectTransform).
//
// The canvas is designed at the reference resolution 750 x 1334 and scaled to the logical screen
// matching the width (matchWidthOrHeight 0; 1 would match the height). Since the logical screen is
// always 750 wide, one canvas unit is one logical pixel, and the root rectangle is the whole
// logical screen (750 x Screen.height), pivot in the centre.
//
// Without a camera the canvas overlays the screen: its root sits at the screen's centre with scale
// 1, so canvas world coordinates are logical screen pixels. With a camera (the UI camera), the root
// is scaled so the canvas fills that camera's view: scale = 2 * orthographicSize / canvas height,
// which at the design size (orthographic size 6.67, 1334 units high) is 0.01, i.e. 100 canvas units
// per world unit; the root is centred on the camera's view (unless the camera is a descendant of
// the canvas, when the canvas stays where it is). Screen positions then go through the camera.
//
// refresh() applies this; the canvas runs it every LateUpdate, and the draw list and the event
// system run it before they use the canvas.
#include "platform/camera/camera.h"
#include "platform/scene/world.h"

namespace wex {

class Canvas : public Component {
    WEX_COMPONENT(Canvas)
public:
    Vec2 referenceResolution() const { return reference_; }
    void setReferenceResolution(Vec2 r) { reference_ = r; }
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float m) { match_ = mathf::clamp01(m); }

    Camera* camera() const { return camera_.get(); }
    void setCamera(Camera* c) { camera_ = c; }
    // Canvases draw in increasing sorting order (equal orders in hierarchy order).
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int o) { sortingOrder_ = o; }

    // Logical pixels per canvas unit (1 when matching the width).
    float scaleFactor() const;
    // The canvas size in canvas units.
    Vec2 size() const;

    void refresh();
    // Map from canvas world coordinates to logical screen pixels.
    Affine2 worldToScreen() const;
    Vec2 screenToWorld(Vec2 screen) const { return worldToScreen().inverse().apply(screen); }
    // A screen point in the local space of one of the canvas's rect transforms.
    Vec2 screenToLocal(const Transform& t, Vec2 screen) const;

    // The enabled canvases of the world that are not inside another canvas, in draw order.
    static std::vector<Canvas*> rootCanvases(World& world);

protected:
    void Awake() override;
    void LateUpdate() override { refresh(); }

private:
    Vec2 reference_{750, 1334};
    float match_ = 0;
    Ref<Camera> camera_;
    int sortingOrder_ = 0;
};

// Clips the drawing and hit-testing of its descendants to its own rectangle (scroll viewports).
class RectMask2D : public Component {
    WEX_COMPONENT(RectMask2D)
protected:
    bool wantsUpdate() const override { return false; }
};

}  // namespace wex
