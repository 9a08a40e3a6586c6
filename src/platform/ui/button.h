#pragma once
// Button: runs its click listeners, in the order they were added, when a tap is released over it
// while it is interactable. The click event is a shared object: setClickEvent() lets two buttons
// run the very same listener list.
#include <memory>

#include "platform/ui/selectable.h"

namespace wex {

using ClickEvent = UiEvent<>;

class Button : public Selectable {
    WEX_COMPONENT(Button)
public:
    Button() : onClick_(std::make_shared<ClickEvent>()) {}

    ClickEvent& onClick() { return *onClick_; }
    std::shared_ptr<ClickEvent> clickEvent() const { return onClick_; }
    void setClickEvent(std::shared_ptr<ClickEvent> e) { onClick_ = e ? std::move(e) : std::make_shared<ClickEvent>(); }

    // A tap in code: runs the listeners when the button is interactable; false otherwise.
    // (onClick().invoke() runs them unconditionally.)
    bool press();

    void onPointerClick(const PointerEventData&) override { press(); }

private:
    std::shared_ptr<ClickEvent> onClick_;
};

}  // namespace wex
