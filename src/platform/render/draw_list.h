#pragma once
// The board's sprites for one frame, in drawing order, mapped to screen space. Backend-free, so
// ordering and placement are tested without a window.
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/camera_view.h"

namespace wex {

class World;
class SpriteRenderer;

struct SpriteDraw {
    std::string_view sprite;   // valid until the end of the frame
    Vec2 center;               // screen pixels, y up
    Vec2 worldSize;            // the renderer's size in world units; zero = the sprite's native size
    Vec2 scale{1, 1};          // the object's world scale
    float pixelsPerUnit = 1;   // screen pixels per world unit of the camera
    float rotation = 0;        // degrees, counter-clockwise
    Color color;
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;

    // Size on screen, given the sprite's native pixels and the pixels-per-unit it was made for.
    Vec2 screenSize(Vec2 nativePixels, float spritePixelsPerUnit) const;
};

// Every active, enabled SpriteRenderer with a sprite name, ordered by sorting order and then by
// hierarchy order (roots in order, depth first).
std::vector<SpriteDraw> collectSpriteDraws(const World& world, const CameraView& camera);

}  // namespace wex
