#pragma once
// The UI graphics that can take the pointer, kept as they are enabled and disabled (a graphic
// enters the list in its OnEnable and leaves it in its OnDisable, which also runs before it is
// destroyed and when its object goes inactive), so a hit test never walks the scene.
//
// A hit test gives the same answer as a walk over the draw list (draw_list.h) would: the graphic
// is drawn by the topmost enabled canvas above it, takes raycasts when it is a raycast target and
// its opacity groups block raycasts, is clipped by the RectMask2Ds between it and that canvas, and
// the topmost hit in draw order wins. The draw order of the few graphics under the point is worked
// out at the test from the hierarchy as it is then, so reordering needs no bookkeeping here.
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/world.h"

namespace wex {

class Graphic;

class RaycastTargets : public Service {
public:
    explicit RaycastTargets(World& world) : world_(world) {}

    void add(Graphic* g);
    void remove(Graphic* g);
    int size() const { return static_cast<int>(graphics_.size()); }
    // How many hit tests ran (a still pointer should add none).
    int hitTests() const { return hitTests_; }

    // The objects of the raycastable graphics under a screen point, topmost first.
    std::vector<GameObject*> hitsAt(Vec2 screen) const;
    // The topmost one, or null.
    GameObject* topmostAt(Vec2 screen) const;
    // Whether there is one at all (topmostAt is not null): stops at the first, in no order.
    bool anyAt(Vec2 screen) const;

    // Many "is this point over the UI?" questions about one unchanging scene (a bot weighing the
    // pieces it could tap within one frame): the canvases are refreshed and each target's
    // screen-to-local matrix is taken once, at the first question, and each question then gives
    // anyAt's answer. Valid only while nothing in the scene changes; each question counts as a
    // hit test.
    class Frozen {
    public:
        explicit Frozen(const RaycastTargets& targets) : targets_(targets) {}
        bool anyAt(Vec2 screen);

    private:
        struct Entry {
            Graphic* graphic;
            const GameObject* canvasObject;
            Affine2 worldToScreen;
            Affine2 screenToLocal;
            Rect localRect;  // taken once: a rectangle's size walks up to the canvas
        };
        const RaycastTargets& targets_;
        std::vector<Entry> entries_;
        bool taken_ = false;
    };

private:
    // Visits the raycastable graphics under the point, in no order, with the sorting order of the
    // canvas that draws each; the visit returns false to stop visiting.
    template <class Visit>
    void forEachHit(Vec2 screen, Visit&& visit) const;
    // Visits every live raycast target with the canvas that draws it and that canvas's
    // world-to-screen matrix, refreshing each canvas once, before its first target, as the draw
    // list does before it places anything.
    template <class Visit>
    void forEachTarget(Visit&& visit) const;

    World& world_;
    std::vector<Graphic*> graphics_;  // enabled graphics, in no particular order
    mutable int hitTests_ = 0;
};

}  // namespace wex
