/*
 * Flattens the canvas trees into one list of graphics in draw order, each carrying its screen
 * placement, colour, group state and clip. For each root canvas the walk starts from the screen
 * matrix and the group state found above the root, then accumulates both downwards. The full list
 * keeps invisible items, and the renderer's list is filtered from it afterwards.
 */
#include "platform/ui/draw_list.h"

#include <algorithm>

#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/scene/type_slot.h"

namespace wex {

namespace {

Rect boundsOf(const std::array<Vec2, 4>& c) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

std::array<Vec2, 4> cornersOf(const Affine2& m, Rect r) {
    return {m.apply({r.x, r.y}), m.apply({r.x + r.width, r.y}), m.apply({r.x + r.width, r.y + r.height}),
            m.apply({r.x, r.y + r.height})};
}

Rect intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Boxes that do not meet get size zero instead of a negative one: spans 0 to 10 and 20 to 30
    // give x0 = 20, x1 = 10 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct Walker {
    const Canvas* canvas;
    std::vector<UiDrawItem>& out;

    // The group state and clip are passed by value, so what an object adds reaches its descendants
    // but not its siblings.
    void visit(const GameObject& go, const Affine2& parentToScreen, GroupState groups, std::optional<Rect> clip) {
        if (!go.activeInHierarchy()) return;
        Affine2 toScreen = parentToScreen * go.transform().localMatrix();
        if (auto* cg = go.GetComponent<CanvasGroup>(); cg && cg->enabled()) groups = groups.under(*cg);
        for (auto& c : go.components()) {
            auto* g = detail::componentAs<const Graphic>(c.get());
            if (!g || !g->alive() || !g->enabled()) continue;
            UiDrawItem item;
            item.graphic = g;
            item.canvas = canvas;
            item.localToScreen = toScreen;
            item.corners = cornersOf(toScreen, g->localRect());
            item.screenRect = boundsOf(item.corners);
            item.color = g->color();
            item.color.a *= groups.alpha;
            item.groupAlpha = groups.alpha;
            item.interactable = groups.interactable;
            item.raycastable = g->raycastTarget() && groups.blocksRaycasts;
            item.clip = clip;
            out.push_back(item);
        }
        // The mask is applied after the object's own graphics are listed, so it clips the children
        // and not the object itself. A rotated mask clips to its bounding box on screen.
        if (auto* mask = go.GetComponent<RectMask2D>(); mask && mask->enabled() && go.rectTransform()) {
            Rect r = boundsOf(cornersOf(toScreen, go.rectTransform()->rect()));
            clip = clip ? intersect(*clip, r) : r;
        }
        for (int i = 0; i < go.childCount(); ++i) visit(*go.child(i), toScreen, groups, clip);
    }
};

}  // namespace

bool UiDrawItem::contains(Vec2 p) const {
    if (clip && !clip->contains(p)) return false;
    // Testing in local space keeps the hit exact for a rotated graphic, whose screenRect is larger
    // than its shape.
    Vec2 local = localToScreen.inverse().apply(p);
    return graphic->localRect().contains(local);
}

std::vector<UiDrawItem> collectUiGraphics(World& world) {
    std::vector<UiDrawItem> out;
    for (Canvas* canvas : Canvas::rootCanvases(world)) {
        // The root's scale and position must be current before the walk reads its matrices.
        canvas->refresh();
        const GameObject& root = canvas->gameObject();
        Affine2 parentToScreen = canvas->worldToScreen();
        // The walk applies local matrices from the root down, so the transforms above the root
        // have to be included here.
        if (Transform* p = root.transform().parent()) parentToScreen = parentToScreen * p->localToWorld();
        GroupState above = root.parent() ? effectiveGroupState(*root.parent()) : GroupState{};
        Walker{canvas, out}.visit(root, parentToScreen, above, std::nullopt);
    }
    return out;
}

std::vector<UiDrawItem> collectUiDrawList(World& world) {
    auto all = collectUiGraphics(world);
    std::erase_if(all, [](const UiDrawItem& i) {
        return i.color.a <= 0 || (i.clip && (i.clip->width <= 0 || i.clip->height <= 0));
    });
    return all;
}

}  // namespace wex
