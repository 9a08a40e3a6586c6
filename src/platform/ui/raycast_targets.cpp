#include "platform/ui/raycast_targets.h"

#include <algorithm>
#include <optional>

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace wex {

namespace {

// The canvas that draws an object: the topmost enabled canvas on it or above it.
Canvas* drawingCanvas(const GameObject& go) {
    Canvas* found = nullptr;
    for (const GameObject* g = &go; g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}

Rect screenBounds(const Affine2& m, Rect r) {
    const Vec2 p[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.width, r.y}), m.apply({r.x + r.width, r.y + r.height}),
                       m.apply({r.x, r.y + r.height})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Inside every RectMask2D strictly above the object, up to and including the canvas's object.
bool insideMasks(const GameObject& go, const GameObject& canvasObject, const Affine2& worldToScreen, Vec2 screen) {
    if (&go == &canvasObject) return true;
    for (const GameObject* g = go.parent(); g; g = g->parent()) {
        if (auto* mask = g->GetComponent<RectMask2D>(); mask && mask->enabled() && g->rectTransform()) {
            Rect r = screenBounds(worldToScreen * g->transform().localToWorld(), g->rectTransform()->rect());
            if (!r.contains(screen)) return false;
        }
        if (g == &canvasObject) break;
    }
    return true;
}

// Draw order as a key: per level, 1 + the sibling index (roots by their place among the roots);
// an object's own graphics come before its children, so they end the key with 0 and their index.
std::vector<int> drawKey(const Graphic& g) {
    std::vector<int> key;
    const GameObject& go = g.gameObject();
    const auto& comps = go.components();
    const auto at = std::find_if(comps.begin(), comps.end(), [&](auto& c) { return c.get() == &g; });
    key.push_back(static_cast<int>(at - comps.begin()));
    key.push_back(0);
    for (const GameObject* o = &go; o; o = o->parent()) key.push_back(o->siblingIndex() + 1);
    std::reverse(key.begin(), key.end());
    return key;
}

struct Hit {
    Graphic* graphic;
    int sortingOrder;
    std::vector<int> key;
};

}  // namespace

void RaycastTargets::add(Graphic* g) {
    if (std::find(graphics_.begin(), graphics_.end(), g) == graphics_.end()) graphics_.push_back(g);
}

void RaycastTargets::remove(Graphic* g) {
    auto it = std::find(graphics_.begin(), graphics_.end(), g);
    if (it == graphics_.end()) return;
    *it = graphics_.back();
    graphics_.pop_back();
}

template <class Visit>
void RaycastTargets::forEachTarget(Visit&& visit) const {
    struct CanvasView {
        Canvas* canvas;
        Affine2 worldToScreen;
    };
    std::vector<CanvasView> refreshed;
    for (Graphic* g : graphics_) {
        if (!g->alive() || !g->enabled() || !g->raycastTarget()) continue;
        const GameObject& go = g->gameObject();
        if (!go.activeInHierarchy()) continue;
        Canvas* canvas = drawingCanvas(go);
        if (!canvas) continue;
        auto view = std::find_if(refreshed.begin(), refreshed.end(), [canvas](const CanvasView& v) { return v.canvas == canvas; });
        if (view == refreshed.end()) {
            canvas->refresh();
            view = refreshed.insert(refreshed.end(), {canvas, canvas->worldToScreen()});
        }
        visit(*g, *canvas, view->worldToScreen);
    }
}

template <class Visit>
void RaycastTargets::forEachHit(Vec2 screen, Visit&& visit) const {
    ++hitTests_;
    // Once the visit has stopped, the walk goes on only to refresh the canvases it would have
    // refreshed, so a test leaves the scene as the whole walk leaves it.
    bool visiting = true;
    forEachTarget([&](Graphic& g, Canvas& canvas, const Affine2& worldToScreen) {
        if (!visiting) return;
        // The tests are pure, so the cheap one that rejects most graphics (the point outside the
        // rectangle) goes first and the walks up the hierarchy run for the few under the point.
        const GameObject& go = g.gameObject();
        const Vec2 local = (worldToScreen * go.transform().localToWorld()).inverse().apply(screen);
        if (!g.localRect().contains(local)) return;
        if (!effectiveGroupState(go).blocksRaycasts) return;
        if (!insideMasks(go, canvas.gameObject(), worldToScreen, screen)) return;
        visiting = visit(g, canvas.sortingOrder());
    });
}

bool RaycastTargets::anyAt(Vec2 screen) const {
    bool any = false;
    forEachHit(screen, [&any](Graphic&, int) { return !(any = true); });
    return any;
}

std::vector<GameObject*> RaycastTargets::hitsAt(Vec2 screen) const {
    std::vector<Hit> hits;
    forEachHit(screen, [&hits](Graphic& g, int sortingOrder) {
        hits.push_back({&g, sortingOrder, {}});
        return true;
    });
    for (auto& h : hits) h.key = drawKey(*h.graphic);
    // Topmost first: the higher sorting order, then the later in hierarchy order.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.key > b.key;
    });
    std::vector<GameObject*> out;
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(&h.graphic->gameObject());
    return out;
}

bool RaycastTargets::Frozen::anyAt(Vec2 screen) {
    ++targets_.hitTests_;
    if (!taken_) {
        // The same pass as forEachHit's: the same targets, the same canvases refreshed in the same
        // order, the same matrices.
        taken_ = true;
        targets_.forEachTarget([this](Graphic& g, Canvas& canvas, const Affine2& worldToScreen) {
            entries_.push_back({&g, &canvas.gameObject(), worldToScreen,
                                (worldToScreen * g.gameObject().transform().localToWorld()).inverse(), g.localRect()});
        });
    }
    for (const Entry& e : entries_) {
        if (!e.localRect.contains(e.screenToLocal.apply(screen))) continue;
        const GameObject& go = e.graphic->gameObject();
        if (!effectiveGroupState(go).blocksRaycasts) continue;
        if (!insideMasks(go, *e.canvasObject, e.worldToScreen, screen)) continue;
        return true;
    }
    return false;
}

GameObject* RaycastTargets::topmostAt(Vec2 screen) const {
    auto hits = hitsAt(screen);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace wex
