#pragma once
// What the board renderer needs to know of a camera, and the mapping between world and screen.
//
// Screen coordinates are logical pixels of the game's canvas, 750 wide and 750·h/w high for a
// window of w × h, with the origin at the lower-left corner and y pointing up (the convention
// game code uses for pointer positions). Backends that draw top-down flip y themselves.
#include "platform/core/math.h"

namespace wex {

inline constexpr float kLogicalScreenWidth = 750.0f;
inline constexpr float kReferenceScreenHeight = 1334.0f;

struct ScreenSize {
    float width = kLogicalScreenWidth;
    float height = kReferenceScreenHeight;
    constexpr bool operator==(const ScreenSize&) const = default;
};

// The logical canvas for a window: always 750 wide, the height keeps the window's aspect ratio.
ScreenSize logicalScreenFor(int windowWidth, int windowHeight);

// An orthographic camera looking down -z: it sees `orthographicSize` world units above and below
// its position; the horizontal extent follows the screen's aspect ratio.
struct CameraView {
    Vec2 position{};
    float orthographicSize = 5.0f;
};

// Screen pixels per world unit.
float pixelsPerUnit(const CameraView& camera, ScreenSize screen);
Vec2 worldToScreen(const CameraView& camera, ScreenSize screen, Vec2 world);
Vec2 screenToWorld(const CameraView& camera, ScreenSize screen, Vec2 screenPoint);

}  // namespace wex
