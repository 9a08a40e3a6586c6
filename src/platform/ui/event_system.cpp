/*
 * Turns the sampled pointer into hover, press, drag, click and selection calls on UI components.
 * process() hit-tests once per pointer event, and findHandler() climbs from the hit object to the
 * nearest component that wants the event. The handlers chosen at the press are remembered until
 * the release, so later events go to them even when the pointer has moved elsewhere. Delivery goes
 * through send(), which checks the target again each time.
 */
#include "platform/ui/event_system.h"

#include "platform/input/input.h"
#include "platform/scene/type_slot.h"
#include "platform/ui/raycast_targets.h"

namespace wex {

EventSystem::EventSystem(World& world) : world_(world) {
    // Requesting the service here creates it if needed, which fixes the order of the two systems
    // within the phase.
    world_.service<Input>();  // Input samples first; its system is registered before ours
    systemId_ = world_.addSystem(FramePhase::Input, "EventSystem", [this] { process(); });
}

EventSystem::~EventSystem() { world_.removeSystem(systemId_); }

std::vector<GameObject*> EventSystem::raycastAll(Vec2 screen) const {
    return world_.service<RaycastTargets>().hitsAt(screen);
}

GameObject* EventSystem::raycast(Vec2 screen) const { return world_.service<RaycastTargets>().topmostAt(screen); }

bool EventSystem::isPointerOverUI(Vec2 screen) const { return world_.service<RaycastTargets>().anyAt(screen); }

bool EventSystem::isPointerOverUI() const {
    Input& in = world_.service<Input>();
    return in.pointerPresent() && isPointerOverUI(in.pointerPosition());
}

Component* EventSystem::findHandler(GameObject* go, unsigned events) {
    for (; go; go = go->parent())
        for (auto& c : go->components()) {
            auto* h = detail::componentAs<PointerHandler>(c.get());
            // One matching bit is enough, so a component that handles only kDrag is still found
            // when all three drag events are asked for.
            if (h && c->alive() && c->isActiveAndEnabled() && (h->handledPointerEvents() & events)) return c.get();
        }
    return nullptr;
}

void EventSystem::setSelected(GameObject* go) {
    if (selected_.get() == go) return;
    if (GameObject* old = selected_.get())
        for (auto& c : old->components())
            if (auto* h = detail::componentAs<PointerHandler>(c.get())) guarded("onDeselect", [&] { h->onDeselect(); });
    // The selection changes between the two rounds of calls: onDeselect still sees the old object
    // as selected, onSelect the new one.
    selected_ = go;
    if (go)
        for (auto& c : go->components())
            if (auto* h = detail::componentAs<PointerHandler>(c.get())) guarded("onSelect", [&] { h->onSelect(); });
}

void EventSystem::send(const Ref<Component>& target, unsigned event, const PointerEventData& e) {
    Component* c = target.get();
    // An earlier handler in the same frame may have destroyed or disabled the target, so it is
    // checked at each delivery.
    if (!c || !c->isActiveAndEnabled()) return;
    auto* h = detail::componentAs<PointerHandler>(c);
    if (!h) return;
    guarded("pointer event", [&] {
        switch (event) {
            case kPointerDown: h->onPointerDown(e); break;
            case kPointerUp: h->onPointerUp(e); break;
            case kPointerClick: h->onPointerClick(e); break;
            case kPointerEnter: h->onPointerEnter(e); break;
            case kPointerExit: h->onPointerExit(e); break;
            case kBeginDrag: h->onBeginDrag(e); break;
            case kDrag: h->onDrag(e); break;
            case kEndDrag: h->onEndDrag(e); break;
            default: break;
        }
    });
}

void EventSystem::updateHover(GameObject* hit, const PointerEventData& e) {
    if (hovered_.get() == hit && hovered_.alive() == (hit != nullptr)) return;
    Ref<Component> next = findHandler(hit, kPointerEnter | kPointerExit);
    hovered_ = hit;
    // Moving between two children of one button changes the hit but not the handler, so the button
    // gets no exit and enter.
    if (next.get() == hoverHandler_.get()) return;
    Ref<Component> old = hoverHandler_;
    hoverHandler_ = next;
    send(old, kPointerExit, e);
    send(next, kPointerEnter, e);
}

void EventSystem::process() {
    Input& in = world_.service<Input>();
    if (!in.pointerPresent()) return;
    // Only a pointer event needs a hit test: a press, a release, or a move (a drag while held, a
    // hover otherwise). A still pointer sends nothing, so the frame costs nothing.
    const bool released = pressing_ && !in.pointerHeld() && !in.pointerPressed();
    if (!in.pointerPressed() && !released && in.pointerDelta() == Vec2{}) return;
    PointerEventData e;
    e.position = in.pointerPosition();
    e.delta = in.pointerDelta();
    GameObject* hit = raycast(e.position);
    e.hit = hit;
    // Hover comes before the press, so a handler under a new touch gets its enter before its
    // pointer-down.
    updateHover(hit, e);

    if (in.pointerPressed()) {
        pressing_ = true;
        dragging_ = false;
        eligibleForClick_ = true;
        pressPosition_ = e.position;
        e.pressPosition = pressPosition_;
        // The three handlers are looked up separately because they can sit on different objects: a
        // button inside a scroll view takes the press and click, while the view above it takes the
        // drag.
        pressHandler_ = findHandler(hit, kPointerDown);
        clickHandler_ = findHandler(hit, kPointerClick);
        dragHandler_ = findHandler(hit, kBeginDrag | kDrag | kEndDrag);
        Component* sel = clickHandler_.get() ? clickHandler_.get() : pressHandler_.get();
        // A press that finds neither a click nor a down handler clears the selection.
        setSelected(sel ? &sel->gameObject() : nullptr);
        send(pressHandler_, kPointerDown, e);
        return;
    }
    if (!pressing_) return;
    e.pressPosition = pressPosition_;

    if (in.pointerHeld()) {
        // Distance is measured from the press position, so slow movement adds up: from (100, 100)
        // to (106, 108) is 10 and starts a drag at the default threshold.
        if (!dragging_ && dragHandler_.alive() && Vec2::distance(e.position, pressPosition_) >= dragThreshold_) {
            dragging_ = true;
            e.dragging = true;
            send(dragHandler_, kBeginDrag, e);
            // A component that handles both press and drag keeps its press until the release.
            // Otherwise the press ends here, and the reset keeps the release from sending a second
            // pointer-up.
            if (!pressHandler_.sameAs(dragHandler_)) {
                send(pressHandler_, kPointerUp, e);
                pressHandler_.reset();
            }
            eligibleForClick_ = false;
        }
        e.dragging = dragging_;
        if (dragging_ && e.delta != Vec2{}) send(dragHandler_, kDrag, e);
        return;
    }

    // Released.
    e.dragging = dragging_;
    send(pressHandler_, kPointerUp, e);
    // The click handler is looked up again from the current hit, so sliding off a button cancels
    // the click, while sliding to another child of the same button does not.
    if (eligibleForClick_ && clickHandler_.alive() && findHandler(hit, kPointerClick) == clickHandler_.get())
        send(clickHandler_, kPointerClick, e);
    if (dragging_) send(dragHandler_, kEndDrag, e);
    // The press state is cleared last because the deliveries above still read it.
    pressing_ = dragging_ = eligibleForClick_ = false;
    pressHandler_.reset(), clickHandler_.reset(), dragHandler_.reset();
}

}  // namespace wex
