/*
 * Converts between world units and logical pixels, with the camera's position at the centre of the
 * screen.
 */
#include "platform/render/camera_view.h"

#include <cmath>

namespace wex {

ScreenSize logicalScreenFor(int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    float h = std::round(kLogicalScreenWidth * static_cast<float>(windowHeight) / static_cast<float>(windowWidth));
    // An extremely wide window could round to a height of 0, hence the minimum of 1.
    return {kLogicalScreenWidth, std::max(h, 1.0f)};
}

float pixelsPerUnit(const CameraView& camera, ScreenSize screen) {
    // The size is half the visible height: 1000 pixels at size 5 give 100 per unit. The floor
    // avoids dividing by zero.
    float size = camera.orthographicSize > 1e-6f ? camera.orthographicSize : 1e-6f;
    return screen.height / (2.0f * size);
}

Vec2 worldToScreen(const CameraView& camera, ScreenSize screen, Vec2 world) {
    float ppu = pixelsPerUnit(camera, screen);
    Vec2 d = world - camera.position;
    return {screen.width * 0.5f + d.x * ppu, screen.height * 0.5f + d.y * ppu};
}

Vec2 screenToWorld(const CameraView& camera, ScreenSize screen, Vec2 p) {
    float ppu = pixelsPerUnit(camera, screen);
    return {camera.position.x + (p.x - screen.width * 0.5f) / ppu,
            camera.position.y + (p.y - screen.height * 0.5f) / ppu};
}

}  // namespace wex
