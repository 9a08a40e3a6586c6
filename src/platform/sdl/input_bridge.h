#pragma once
// Feeds window input into a World's Input service: window pixels become logical pixels through
// Screen::windowToLogical, the primary (left) button drives the pointer, Escape and the Android
// back key become Key::Escape (the back key), and typed text goes to the input fields. The UI event
// system and the game then read it all from Input in the next frame.
#include "platform/input/keys.h"
#include "platform/sdl/input_event.h"

namespace wex {
class World;
}

namespace wex::sdl {

class InputBridge : public InputEventSink {
public:
    explicit InputBridge(World& world) : world_(world) {}
    void onInputEvent(const InputEvent& event) override;
    // Lets go of every held pointer and key, so nothing stays pressed while the window is away.
    void releaseAll();

private:
    World& world_;
};

// The input layer's key for a window key; Key::None for keys the game has no use for.
wex::Key inputKeyFor(const InputEvent& event);

}  // namespace wex::sdl
