/*
 * Walks the scene's roots, copies what each visible sprite needs into a flat list in screen space,
 * then sorts that list by layer. Native image sizes are not needed until screenSize() is called
 * with them.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"

namespace wex {

Vec2 SpriteDraw::screenSize(Vec2 nativePixels, float spritePixelsPerUnit) const {
    Vec2 units = worldSize;
    // A 200 pixel image made for 100 pixels per unit is 2 units wide.
    if (units.x == 0 && units.y == 0) units = nativePixels / std::max(spritePixelsPerUnit, 1e-6f);
    // The sign of the scale is dropped here because mirroring is carried by the flip flags.
    return {std::fabs(units.x * scale.x) * pixelsPerUnit, std::fabs(units.y * scale.y) * pixelsPerUnit};
}

std::vector<SpriteDraw> collectSpriteDraws(const World& world, const CameraView& camera) {
    std::vector<SpriteDraw> out;
    for (auto& root : world.roots()) {
        for (SpriteRenderer* r : root->GetComponentsInChildren<SpriteRenderer>(false)) {
            if (!r->enabled() || r->sprite().empty()) continue;
            const Transform& t = r->transform();
            Vec3 s = t.lossyScale();
            SpriteDraw d;
            d.sprite = r->sprite();
            d.center = camera.toScreen(t.position().xy());
            d.worldSize = r->size();
            d.scale = {s.x, s.y};
            d.pixelsPerUnit = camera.pixelsPerUnit;
            d.rotation = t.rotation();
            d.color = r->color();
            // A negative scale mirrors the sprite, as it would a real one.
            d.flipX = r->flipX() != (s.x < 0);
            // Two flips cancel: a flipped renderer under a negative scale is drawn unflipped.
            d.flipY = r->flipY() != (s.y < 0);
            d.sortingOrder = r->sortingOrder();
            out.push_back(d);
        }
    }
    // Stability matters, since sprites with equal order must keep the hierarchy order they were
    // collected in.
    std::stable_sort(out.begin(), out.end(),
                     [](const SpriteDraw& a, const SpriteDraw& b) { return a.sortingOrder < b.sortingOrder; });
    return out;
}

}  // namespace wex
