#pragma once
// What one frame's drawing needs to know of the screen and of the camera it draws through.
//
// Both are plain snapshots: the logical screen comes from the Screen service (the one place that
// knows the window's size), the view from a Camera component (shake offset included). Screen
// coordinates are logical pixels with the origin at the lower-left corner and y up; backends that
// draw top-down flip y themselves.
#include <cmath>

#include "platform/camera/camera.h"
#include "platform/input/screen.h"

namespace wex {

// The logical size of the frame being drawn: 750 wide, the height following the window's aspect.
struct ScreenSize {
    float width = Screen::kDesignWidth;
    float height = Screen::kDesignHeight;
    constexpr bool operator==(const ScreenSize&) const = default;

    static ScreenSize of(const Screen& s) { return {s.width(), s.height()}; }
    // Whole pixels of an off-screen target of this size.
    int pixelWidth() const { return std::max(1, static_cast<int>(std::lround(width))); }
    int pixelHeight() const { return std::max(1, static_cast<int>(std::lround(height))); }
};

// A camera's world-to-screen map, frozen for one frame.
struct CameraView {
    Affine2 worldToScreen;      // world units to logical screen pixels (y up)
    float pixelsPerUnit = 100;  // screen pixels per world unit

    Vec2 toScreen(Vec2 world) const { return worldToScreen.apply(world); }
    static CameraView of(const Camera& camera) { return {camera.worldToScreenMatrix(), camera.pixelsPerWorldUnit()}; }
};

}  // namespace wex
