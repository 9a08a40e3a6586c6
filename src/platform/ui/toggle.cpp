/*
 * Switches toggles and keeps a group to one that is on. Both setters and a click go through set(),
 * which writes the flag first, lets the group rule override it, then updates the graphic and fires
 * the event. The group clears its other members' flags directly, so that pass never re-enters
 * set().
 */
#include "platform/ui/toggle.h"

#include <algorithm>

namespace wex {

Toggle::~Toggle() = default;

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::setGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->remove(this);
    group_ = g;
    if (!g) return;
    g->add(this);
    // A toggle that is already on when it joins wins: the group's others go off, with events.
    if (isOn_) g->notifyOn(this, true);
}

void Toggle::setGraphic(Graphic* g) {
    graphic_ = g;
    showState();
}

void Toggle::showState() {
    if (Graphic* g = graphic_.get()) g->setEnabled(isOn_);
}

void Toggle::set(bool on, bool notify) {
    bool was = isOn_;
    isOn_ = on;
    if (ToggleGroup* g = group_.get()) {
        // The flag is already written, so switching off the only toggle that is on finds none on
        // and, unless allowSwitchOff, goes back to true; was then equals isOn_ and no event fires.
        if (isOn_ || (!g->anyTogglesOn() && !g->allowSwitchOff())) {
            isOn_ = true;
            g->notifyOn(this, notify);
        }
    }
    showState();
    if (notify && was != isOn_) onValueChanged_.invoke(isOn_);
}

void Toggle::onPointerClick(const PointerEventData&) {
    if (isInteractable()) setIsOn(!isOn_);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->remove(this);
}

bool ToggleGroup::anyTogglesOn() const { return !activeToggles().empty(); }

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.get()) out.push_back(t);
    return out;
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::setAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff_;
    // Lifted for the loop, else the last toggle switched off would turn itself on again.
    allowSwitchOff_ = true;
    for (Toggle* t : toggles()) t->set(false, notify);
    allowSwitchOff_ = keep;
}

void ToggleGroup::add(Toggle* t) {
    if (std::none_of(toggles_.begin(), toggles_.end(), [t](auto& r) { return r.get() == t; })) toggles_.push_back(t);
}

void ToggleGroup::remove(Toggle* t) {
    // Dead refs are swept out in the same pass.
    std::erase_if(toggles_, [t](auto& r) { return !r.alive() || r.get() == t; });
}

void ToggleGroup::notifyOn(Toggle* on, bool notify) {
    for (Toggle* t : toggles()) {
        if (t == on || !t->isOn_) continue;
        t->isOn_ = false;
        t->showState();
        if (notify) t->onValueChanged_.invoke(false);
    }
}

}  // namespace wex
