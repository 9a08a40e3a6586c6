/*
 * Reads the World afresh on each call and keeps nothing between calls, so an answer holds only
 * until the scene changes. Widgets and blank frames are both judged from the UI draw list, and for
 * widgets the event system then says what a press at each point would hit. The two list queries
 * return an empty list when the service they need is absent.
 */
#include "app/monkey_eyes.h"

#include <algorithm>

#include "foundation/ui/ui_manager.h"
#include "platform/camera/camera.h"
#include "platform/input/screen.h"
#include "platform/render/camera_view.h"
#include "platform/render/draw_list.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace wex::app {

std::vector<UiTarget> tappableWidgets(World& world) {
    std::vector<UiTarget> out;
    const EventSystem* events = world.findService<EventSystem>();
    if (!events) return out;
    const Screen* screen = world.findService<Screen>();
    // Without a Screen service this rectangle is empty, so the bounds test below is skipped
    // instead of rejecting every point.
    const Rect onScreen{0, 0, screen ? screen->width() : 0, screen ? screen->height() : 0};
    for (const UiDrawItem& item : collectUiDrawList(world)) {
        if (!item.raycastable || !item.interactable) continue;
        Rect r = item.screenRect;
        const Vec2 at = r.center();
        // A widget parked beyond the screen's edge (a flight waiting off-screen) is out of a finger's reach.
        if (!item.contains(at) || (screen && !onScreen.contains(at))) continue;
        // The hit decides, not the item: if another graphic covers this centre, the widget
        // recorded is the one the cover leads to, if any.
        GameObject* hit = events->raycast(at);
        if (!hit) continue;
        auto* widget = dynamic_cast<Selectable*>(EventSystem::findHandler(hit, kPointerClick));
        if (!widget || !widget->isInteractable()) continue;
        // Several graphics can lead to one widget; the first point found is kept.
        const bool seen = std::any_of(out.begin(), out.end(),
                                      [widget](const UiTarget& t) { return t.widget.get() == widget; });
        if (!seen) out.push_back(UiTarget{at, Ref<Component>(widget), widget->gameObject().path()});
    }
    return out;
}

std::vector<std::string> shownPanels(World& world) {
    std::vector<std::string> out;
    const UIManager* ui = world.findService<UIManager>();
    if (!ui) return out;
    for (const std::string& key : ui->registeredKeys())
        if (const UIBase* panel = ui->find(key); panel && panel->gameObject().activeInHierarchy())
            out.push_back(key);
    std::sort(out.begin(), out.end());
    return out;
}

bool blankFrame(World& world) {
    // Without a main camera the UI list alone decides.
    if (const Camera* main = Camera::main(world); main && !collectSpriteDraws(world, CameraView::of(*main)).empty())
        return false;
    return collectUiDrawList(world).empty();
}

}  // namespace wex::app
