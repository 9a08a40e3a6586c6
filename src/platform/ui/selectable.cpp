/*
 * Records the press and hover state of a widget and passes each pointer event on to listeners; the
 * handlers set their flag before invoking the event, so a listener that queries the widget sees
 * the new state.
 */
#include "platform/ui/selectable.h"

#include "platform/ui/canvas_group.h"

namespace wex {

bool Selectable::isInteractable() const {
    return interactable_ && isActiveAndEnabled() && effectiveGroupState(gameObject()).interactable;
}

void Selectable::onPointerDown(const PointerEventData& e) {
    down_ = true;
    downEvent_.invoke(e);
}
void Selectable::onPointerUp(const PointerEventData& e) {
    down_ = false;
    upEvent_.invoke(e);
}
void Selectable::onPointerEnter(const PointerEventData& e) {
    inside_ = true;
    enterEvent_.invoke(e);
}
void Selectable::onPointerExit(const PointerEventData& e) {
    inside_ = false;
    exitEvent_.invoke(e);
}

}  // namespace wex
