/*
 * Tracks each world's enabled cameras and converts points between world, viewport and screen
 * space. Enabling appends a camera to the list and disabling removes it, so list order decides
 * which tagged camera is the main one. Conversions between world and screen pass through viewport
 * space, and each direction undoes the other. The world side starts from the shaken view position,
 * so a shake moves drawing and picking together.
 */
#include "platform/camera/camera.h"

#include <algorithm>

#include "platform/input/screen.h"

namespace wex {

namespace {
// Enabled cameras, in order of enabling; held as handles so a destroyed camera simply drops out.
struct CameraList : Service {
    explicit CameraList(World&) {}
    std::vector<Ref<Camera>> cameras;
};
}  // namespace

Camera* Camera::main() {
    World* w = World::currentOrNull();
    return w ? main(*w) : nullptr;
}

// Asked several times a frame: the first active main-tagged camera, found in the list itself
// (in the order allCameras gives) without building that list.
Camera* Camera::main(World& world) {
    auto& list = world.service<CameraList>().cameras;
    // Dead handles go first because the loop below dereferences every entry.
    std::erase_if(list, [](const Ref<Camera>& r) { return !r.alive(); });
    for (auto& r : list)
        if (r->isActiveAndEnabled() && r->gameObject().tag() == kMainTag) return r.get();
    return nullptr;
}

std::vector<Camera*> Camera::allCameras(World& world) {
    std::vector<Camera*> out;
    auto& list = world.service<CameraList>().cameras;
    std::erase_if(list, [](const Ref<Camera>& r) { return !r.alive(); });
    for (auto& r : list)
        if (r->isActiveAndEnabled()) out.push_back(r.get());
    return out;
}

// A camera that is enabled again joins at the end, behind any other tagged camera already in the
// list.
void Camera::OnEnable() { world().service<CameraList>().cameras.push_back(Ref<Camera>(this)); }

void Camera::OnDisable() {
    auto& list = world().service<CameraList>().cameras;
    std::erase_if(list, [this](const Ref<Camera>& r) { return !r.alive() || r.get() == this; });
}

float Camera::aspect() const {
    const Screen& s = world().service<Screen>();
    float w = s.width() * viewport_.width, h = s.height() * viewport_.height;
    // A 1920x1080 screen with a half-width viewport gives 960 / 1080, about 0.89. A zero height
    // falls back to 1 to avoid dividing by zero.
    return h > 0 ? w / h : 1.0f;
}

Vec3 Camera::viewPosition() const {
    Vec3 p = transform().position();
    return {p.x + shake_.x, p.y + shake_.y, p.z + shake_.z};
}

Rect Camera::worldRect() const {
    Vec3 c = viewPosition();
    Vec2 h = halfExtents();
    return {c.x - h.x, c.y - h.y, h.x * 2, h.y * 2};
}

Vec3 Camera::worldToViewportPoint(Vec3 w) const {
    Vec3 c = viewPosition();
    Vec2 h = halfExtents();
    // The centre maps to 0.5. With half extents (10, 5) and the camera at x = 0, world x = 5 gives
    // 5 / 20 + 0.5 = 0.75.
    return {(w.x - c.x) / (2 * h.x) + 0.5f, (w.y - c.y) / (2 * h.y) + 0.5f, w.z - c.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 v) const {
    Vec3 c = viewPosition();
    Vec2 h = halfExtents();
    return {c.x + (v.x - 0.5f) * 2 * h.x, c.y + (v.y - 0.5f) * 2 * h.y, c.z + v.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 v) const {
    const Screen& s = world().service<Screen>();
    // On a screen 1000 wide, a viewport with x and width both 0.5 sends v.x = 0.5 to (0.5 + 0.25)
    // * 1000 = 750.
    return {(viewport_.x + v.x * viewport_.width) * s.width(), (viewport_.y + v.y * viewport_.height) * s.height(), v.z};
}

Vec3 Camera::screenToViewportPoint(Vec3 p) const {
    const Screen& s = world().service<Screen>();
    // An empty viewport is treated as size 1 so the divisions below stay finite.
    float vw = viewport_.width > 0 ? viewport_.width : 1, vh = viewport_.height > 0 ? viewport_.height : 1;
    return {(p.x / s.width() - viewport_.x) / vw, (p.y / s.height() - viewport_.y) / vh, p.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 w) const { return viewportToScreenPoint(worldToViewportPoint(w)); }
Vec3 Camera::screenToWorldPoint(Vec3 p) const { return viewportToWorldPoint(screenToViewportPoint(p)); }

Affine2 Camera::worldToScreenMatrix() const {
    float k = pixelsPerWorldUnit();
    Vec3 origin = worldToScreenPoint({0, 0, 0});
    // One scale serves both axes because the view's width is derived from the aspect; the
    // translation is where the world origin lands on screen.
    return {k, 0, 0, k, origin.x, origin.y};
}

float Camera::pixelsPerWorldUnit() const {
    const Screen& s = world().service<Screen>();
    // The view is twice orthographicSize_ tall: at 6.67, a full viewport 1334 pixels high gives
    // 1334 / 13.34 = 100 pixels per unit.
    return s.height() * viewport_.height / (2 * orthographicSize_);
}

}  // namespace wex
