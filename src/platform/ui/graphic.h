#pragma once
// Graphic: anything the UI canvas draws (images, texts). It fills its RectTransform's rectangle,
// has a colour, and can be a raycast target (something the pointer hits). A disabled graphic is
// neither drawn nor hit. Draw order is hierarchy order: see draw_list.h.
#include "platform/core/math.h"
#include "platform/scene/world.h"

namespace wex {

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    // Null when the object has a plain Transform (then the graphic has no area).
    RectTransform* rectTransform() const { return gameObject().rectTransform(); }
    // The rectangle it fills, in its local space.
    Rect localRect() const;

protected:
    bool wantsUpdate() const override { return false; }
    // Enabled graphics are the event system's raycast targets (raycast_targets.h); final so that
    // no kind of graphic can leave the list out of date.
    void OnEnable() final;
    void OnDisable() final;

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace wex
