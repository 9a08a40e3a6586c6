#pragma once
// EventManager: the game's in-process publish-and-subscribe bus, reached through
// EventManager::Instance().
//
// Every listener receives one object array (ObjectArray, a vector of std::any) that the raiser
// fills; all listeners of one raise get the identical array. A listener is identified by its
// target together with its method:
//
//   EventManager::Instance().AddEvent(MEventType::PassConditon,
//                                     EventManager::EventDelegate(this, &GamePanel::RefrehPass));
//   EventManager::Instance().RemoveEvetn(MEventType::PassConditon,
//                                        EventManager::EventDelegate(this, &GamePanel::RefrehPass));
//
// Listeners are kept per event and sub-type; sub-types keep the order in which they were first
// registered and each list keeps registration order, never holding one listener twice. A
// listener that belongs to a scene component is skipped (and dropped) once the component is
// destroyed, so pieces that forget to unsubscribe leave nothing dangling. Raising works on a
// snapshot: listeners added during a raise are called from the next raise on, and a listener
// removed during a raise is not called by it any more. An error thrown by a listener ends the
// raise and reaches the raiser. Main thread only.
#include <any>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/core/m_event_type.h"
#include "foundation/core/singlton.h"
#include "platform/core/delegate.h"

using ObjectArray = std::vector<std::any>;

class EventManager : public Singlton<EventManager> {
    friend class Singlton<EventManager>;

public:
    using EventDelegate = wex::Delegate<const ObjectArray&>;

    void AddEvent(MEventType eventType, const EventDelegate& eventDelegate);
    void AddSubEvent(MEventType eventType, int SubType, const EventDelegate& eventDelegate);
    void RemoveEvetn(MEventType eventType, const EventDelegate& eventDelegate);
    void RemoveSubEvent(MEventType eventType, int subType, const EventDelegate& eventDelegate);
    // A sub-type below 0 raises every sub-type list of the event, in registration order.
    void ExecuteEvent(MEventType eventType, const ObjectArray& args);
    void ExecuteSubEvent(MEventType eventType, int SubType, const ObjectArray& args);
    // Forgets every listener of every event.
    void Claen();

    // For tests and diagnostics: whether the event has a list under the sub-type (lists that
    // became empty stay), and how many listeners that list holds.
    bool HasList(MEventType eventType, int subType) const;
    std::size_t ListenerCount(MEventType eventType, int subType) const;

private:
    EventManager() = default;
    using Listeners = wex::Event<const ObjectArray&>;
    using SubTypeLists = std::vector<std::pair<int, std::shared_ptr<Listeners>>>;
    const Listeners* find(MEventType eventType, int subType) const;

    std::unordered_map<MEventType, SubTypeLists> eventListeners;
};
