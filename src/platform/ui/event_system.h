#pragma once
// The UI event system (a service running in the Input phase, right after Input).
//
// On each pointer event (a press, a release, a move) it hit-tests the primary pointer against the
// raycast targets (raycast_targets.h): the hit is the topmost raycastable graphic under the pointer
// (reverse draw order; see draw_list.h and canvas_group.h for what blocksRaycasts and interactable
// do). A frame without a pointer event does nothing. Then:
//   - hover: enter/exit when the hit changes;
//   - press: pointer-down to the hit's down handler, and the press becomes the selection;
//   - moving more than dragThreshold while pressed starts a drag on the hit's drag handler (a
//     scroll view); the press handler then gets its pointer-up and loses the click;
//   - release: pointer-up to the press handler, then a click when the pointer is still over the
//     same click handler, and end-drag to the drag handler.
// Handlers are held through handles: one destroyed in between is simply skipped.
#include <vector>

#include "platform/scene/world.h"
#include "platform/ui/pointer_handler.h"

namespace wex {

class EventSystem : public Service {
public:
    explicit EventSystem(World& world);
    ~EventSystem() override;
    static EventSystem& get() { return World::current().service<EventSystem>(); }

    // Objects of the raycastable graphics under a screen point, topmost first.
    std::vector<GameObject*> raycastAll(Vec2 screen) const;
    GameObject* raycast(Vec2 screen) const;
    // Is the pointer over a UI graphic that takes raycasts? The board ignores such taps.
    bool isPointerOverUI() const;
    bool isPointerOverUI(Vec2 screen) const;

    GameObject* selected() const { return selected_.get(); }
    void setSelected(GameObject* go);

    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float px) { dragThreshold_ = px; }

    // Runs one frame of pointer dispatch; the Input phase calls it.
    void process();

    // The first active, enabled component handling `events` on `go` or its parents.
    static Component* findHandler(GameObject* go, unsigned events);

private:
    void send(const Ref<Component>& target, unsigned event, const PointerEventData& e);
    void updateHover(GameObject* hit, const PointerEventData& e);

    World& world_;
    int systemId_ = 0;
    float dragThreshold_ = 10;
    Ref<GameObject> hovered_;
    Ref<Component> hoverHandler_;
    Ref<Component> pressHandler_, clickHandler_, dragHandler_;
    Ref<GameObject> selected_;
    Vec2 pressPosition_;
    bool pressing_ = false, dragging_ = false, eligibleForClick_ = false;
};

}  // namespace wex
