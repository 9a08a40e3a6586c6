/*
 * Fits a canvas root to the screen or to its camera's view and converts points between screen and
 * canvas space. refresh() derives the root's size and scale from the current screen, so the
 * conversions for its transforms rely on it having run. rootCanvases() gives the draw list its
 * starting points.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/input/screen.h"
#include "platform/ui/event_system.h"

namespace wex {

void Canvas::Awake() {
    world().service<EventSystem>();  // a canvas takes pointer input from the first frame
}

float Canvas::scaleFactor() const {
    const Screen& s = world().service<Screen>();
    // The two ratios are blended as logarithms, so doubling and halving cancel out: ratios 2 and
    // 0.5 with match 0.5 give lerp(1, -1) = 0 and a scale of 1.
    float lw = std::log2(s.width() / reference_.x), lh = std::log2(s.height() / reference_.y);
    return std::exp2(mathf::lerp(lw, lh, match_));
}

Vec2 Canvas::size() const {
    const Screen& s = world().service<Screen>();
    float k = scaleFactor();
    return {s.width() / k, s.height() / k};
}

void Canvas::refresh() {
    RectTransform* rt = gameObject().rectTransform();
    if (!rt) return;
    Vec2 sz = size();
    rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->setPivot({0.5f, 0.5f});
    rt->setSizeDelta(sz);
    Camera* cam = camera();
    if (!cam) {
        const Screen& s = world().service<Screen>();
        rt->setLocalRotation(0);
        rt->setLocalScale(scaleFactor());
        rt->setPosition(Vec3{s.width() * 0.5f, s.height() * 0.5f, rt->position().z});
        return;
    }
    rt->setLocalScale(2 * cam->orthographicSize() / sz.y);
    // A camera below the canvas moves with the root, so centring the root on it would shift both
    // again on every refresh.
    if (!cam->gameObject().isDescendantOf(&gameObject())) {
        Vec3 c = cam->transform().position();
        rt->setPosition(Vec3{c.x, c.y, rt->position().z});
    }
}

Affine2 Canvas::worldToScreen() const {
    if (Camera* cam = camera()) return cam->worldToScreenMatrix();
    return {};
}

Vec2 Canvas::screenToLocal(const Transform& t, Vec2 screen) const {
    return t.inverseTransformPoint(screenToWorld(screen));
}

std::vector<Canvas*> Canvas::rootCanvases(World& world) {
    std::vector<Canvas*> out;
    for (Canvas* c : world.findObjectsOfType<Canvas>()) {
        if (!c->enabled()) continue;
        GameObject* p = c->gameObject().parent();
        bool nested = false;
        for (; p && !nested; p = p->parent())
            if (auto* pc = p->GetComponent<Canvas>(); pc && pc->enabled()) nested = true;
        if (!nested) out.push_back(c);
    }
    // The stable sort leaves canvases of equal order in the sequence they were found.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return out;
}

}  // namespace wex
