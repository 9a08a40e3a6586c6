#pragma once
// The canvas graphics in draw order, with everything the renderer and the hit test need.
//
// Order: canvases by sorting order; within a canvas, depth first in hierarchy order (a parent
// before its children, children in sibling order, an object's graphics in component order), so
// later items draw on top. Inactive objects and disabled graphics are left out.
#include <array>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/transform.h"

namespace wex {

class Canvas;
class Graphic;
class World;

struct UiDrawItem {
    const Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
    Affine2 localToScreen;             // the graphic's local space to logical screen pixels
    std::array<Vec2, 4> corners{};     // screen corners: lower-left, lower-right, upper-right, upper-left
    Rect screenRect;                   // bounding box of the corners
    Color color;                       // the graphic's colour, alpha multiplied by its groups
    float groupAlpha = 1;              // product of the groups' alphas
    bool interactable = true;          // the groups allow interaction
    bool raycastable = true;           // raycast target, and the groups block raycasts
    std::optional<Rect> clip;          // screen rectangle the item is clipped to (RectMask2D)
    bool contains(Vec2 screen) const;  // inside the rectangle and the clip
};

// Every enabled graphic of every canvas, visible or not (alpha 0 included), in draw order.
std::vector<UiDrawItem> collectUiGraphics(World& world);
// What the renderer draws: the items above with alpha > 0 and not clipped away entirely.
std::vector<UiDrawItem> collectUiDrawList(World& world);

}  // namespace wex
