/*
 * Keeps a listener list per event and sub-type and calls the matching lists when an event is
 * raised. The plain add and remove calls use sub-type -1, which is an ordinary key there but means
 * every list when raising. A listener added without a sub-type is therefore not reached by a raise
 * for sub-type 3.
 */
#include "foundation/core/event_manager.h"

void EventManager::AddEvent(MEventType eventType, const EventDelegate& eventDelegate) {
    AddSubEvent(eventType, -1, eventDelegate);
}

void EventManager::AddSubEvent(MEventType eventType, int SubType, const EventDelegate& eventDelegate) {
    // Indexing creates the event's entry on first registration; the other methods use find, so
    // asking about an event never adds one.
    SubTypeLists& lists = eventListeners[eventType];
    for (auto& [sub, list] : lists) {
        if (sub == SubType) {
            list->add(eventDelegate);
            return;
        }
    }
    auto list = std::make_shared<Listeners>();
    list->add(eventDelegate);
    lists.emplace_back(SubType, std::move(list));
}

void EventManager::RemoveEvetn(MEventType eventType, const EventDelegate& eventDelegate) {
    RemoveSubEvent(eventType, -1, eventDelegate);
}

void EventManager::RemoveSubEvent(MEventType eventType, int subType, const EventDelegate& eventDelegate) {
    auto it = eventListeners.find(eventType);
    if (it == eventListeners.end()) return;
    for (auto& [sub, list] : it->second) {
        if (sub == subType) {
            // A list that becomes empty keeps its place, so adding to the sub-type again does not
            // change the raise order.
            list->remove(eventDelegate);
            return;
        }
    }
}

void EventManager::ExecuteEvent(MEventType eventType, const ObjectArray& args) { ExecuteSubEvent(eventType, -1, args); }

void EventManager::ExecuteSubEvent(MEventType eventType, int SubType, const ObjectArray& args) {
    auto it = eventListeners.find(eventType);
    if (it == eventListeners.end()) return;
    // Copies keep the lists alive even if a listener registers new sub-types or clears the bus.
    SubTypeLists lists = it->second;
    for (auto& [sub, list] : lists) {
        if (SubType < 0 || sub == SubType) {
            list->invoke(args);
            // AddSubEvent reuses an existing list, so a sub-type has at most one and the search
            // can stop.
            if (SubType >= 0) return;
        }
    }
}

void EventManager::Claen() {
    // A raise under way holds its own pointers to these lists, so dropping the map alone would
    // leave their listeners registered there.
    for (auto& [type, lists] : eventListeners)
        for (auto& entry : lists) entry.second->clear();
    eventListeners.clear();
}

const EventManager::Listeners* EventManager::find(MEventType eventType, int subType) const {
    auto it = eventListeners.find(eventType);
    if (it == eventListeners.end()) return nullptr;
    for (auto& [sub, list] : it->second)
        if (sub == subType) return list.get();
    return nullptr;
}

bool EventManager::HasList(MEventType eventType, int subType) const { return find(eventType, subType) != nullptr; }
std::size_t EventManager::ListenerCount(MEventType eventType, int subType) const {
    const Listeners* list = find(eventType, subType);
    return list ? list->size() : 0;
}
