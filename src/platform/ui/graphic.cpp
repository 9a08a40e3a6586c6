/*
 * Keeps the world's raycast list in step with the enabled graphics; a graphic without a
 * RectTransform gives a default rectangle.
 */
#include "platform/ui/graphic.h"

#include "platform/ui/raycast_targets.h"

namespace wex {

Rect Graphic::localRect() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->rect() : Rect{};
}

void Graphic::OnEnable() { world().service<RaycastTargets>().add(this); }

void Graphic::OnDisable() {
    if (auto* targets = world().findService<RaycastTargets>()) targets->remove(this);
}

}  // namespace wex
