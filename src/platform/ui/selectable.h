#pragma once
// Selectable: the base of the widgets that take taps (Button, Toggle, InputField). It tracks
// whether the pointer is over it and pressing it, and answers isInteractable(): its own flag, its
// object active and the component enabled, and every opacity group above it interactable.
// The pointer-down/up/enter/exit events fire whether or not the widget is interactable (a widget
// that animates its press does so even when inert); the widget's action (click, toggle, edit)
// happens only while interactable.
#include "platform/scene/world.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/ui_event.h"

namespace wex {

class Selectable : public Component, public PointerHandler {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool isInteractable() const;

    bool isPointerInside() const { return inside_; }
    bool isPointerDown() const { return down_; }

    UiEvent<const PointerEventData&>& onPointerDownEvent() { return downEvent_; }
    UiEvent<const PointerEventData&>& onPointerUpEvent() { return upEvent_; }
    UiEvent<const PointerEventData&>& onPointerEnterEvent() { return enterEvent_; }
    UiEvent<const PointerEventData&>& onPointerExitEvent() { return exitEvent_; }

    unsigned handledPointerEvents() const override {
        return kPointerDown | kPointerUp | kPointerClick | kPointerEnter | kPointerExit;
    }
    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void onPointerEnter(const PointerEventData& e) override;
    void onPointerExit(const PointerEventData& e) override;

protected:
    void OnDisable() override { inside_ = down_ = false; }
    bool wantsUpdate() const override { return false; }

private:
    bool interactable_ = true;
    bool inside_ = false, down_ = false;
    UiEvent<const PointerEventData&> downEvent_, upEvent_, enterEvent_, exitEvent_;
};

}  // namespace wex
