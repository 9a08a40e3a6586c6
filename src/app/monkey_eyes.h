#pragma once
// The monkey's eyes: what is on the screen for a finger, read the way the game itself reads it.
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/ref.h"

namespace wex {
class Component;
class World;
}  // namespace wex

namespace wex::app {

// A widget a tap at `screen` (logical pixels) would act on: the topmost raycast target there
// belongs to it and it is interactable now.
struct UiTarget {
    Vec2 screen;
    Ref<Component> widget;
    std::string path;  // its object's path, for messages
};

// Every interactable widget (button, toggle, ...) a tap can reach now, one point each, in draw
// order: for each visible UI graphic, the centre of its screen rectangle is tried, and it counts
// when the event system's hit there leads to an interactable click handler.
std::vector<UiTarget> tappableWidgets(World& world);

// The registered panels whose objects are active in the hierarchy, by class name, sorted.
std::vector<std::string> shownPanels(World& world);

// Nothing would be drawn this frame: no sprite in the main camera's view and no visible UI graphic.
bool blankFrame(World& world);

}  // namespace wex::app
