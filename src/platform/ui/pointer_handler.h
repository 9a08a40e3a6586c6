#pragma once
// Components that react to the pointer implement PointerHandler. The event system sends each event
// to the first active, enabled handler of that event found from the hit object up its parents, so
// a button's label passes its taps to the button and a scroll view's items pass drags to it.
#include "platform/core/math.h"
#include "platform/scene/ref.h"

namespace wex {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;       // logical screen pixels
    Vec2 delta;          // movement since the last frame
    Vec2 pressPosition;  // where the press began
    bool dragging = false;
    Ref<GameObject> hit;  // the object of the topmost graphic under the pointer, if any
};

enum PointerEventMask : unsigned {
    kPointerDown = 1u << 0,
    kPointerUp = 1u << 1,
    kPointerClick = 1u << 2,
    kPointerEnter = 1u << 3,
    kPointerExit = 1u << 4,
    kBeginDrag = 1u << 5,
    kDrag = 1u << 6,
    kEndDrag = 1u << 7,
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // Which of the events this handler takes (a PointerEventMask combination).
    virtual unsigned handledPointerEvents() const = 0;

    virtual void onPointerDown(const PointerEventData&) {}
    virtual void onPointerUp(const PointerEventData&) {}
    // Released over the same handler that took the press, without a drag in between.
    virtual void onPointerClick(const PointerEventData&) {}
    virtual void onPointerEnter(const PointerEventData&) {}
    virtual void onPointerExit(const PointerEventData&) {}
    virtual void onBeginDrag(const PointerEventData&) {}
    virtual void onDrag(const PointerEventData&) {}
    virtual void onEndDrag(const PointerEventData&) {}
    // Selection: a press selects the pressed handler and deselects the previous one.
    virtual void onSelect() {}
    virtual void onDeselect() {}
};

}  // namespace wex
