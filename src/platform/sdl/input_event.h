#pragma once
// Window input as the window reports it: pointer positions in window pixels (origin top left,
// y down, as SDL gives them), keys, and typed text. The window loop translates SDL events into
// these and hands them to a sink; InputBridge (input_bridge.h) turns them into the Input
// service's logical-pixel events.
#include <SDL_events.h>

#include <optional>
#include <string>

#include "platform/core/math.h"

namespace wex::sdl {

enum class Key { Other, Back, Enter, Space, Backspace, Left, Right, Up, Down };

struct InputEvent {
    enum class Kind { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, Text };
    Kind kind = Kind::PointerMove;
    Vec2 position{};   // pointer kinds: window pixels, y down
    int button = 0;    // pointer kinds: 0 primary, 1 secondary, 2 middle
    bool held = false; // PointerMove: the primary button is down
    Key key = Key::Other;
    int keyCode = 0;   // SDL keycode, for keys without a name here
    bool repeat = false;
    std::string text;  // Text: UTF-8
};

class InputEventSink {
public:
    virtual ~InputEventSink() = default;
    virtual void onInputEvent(const InputEvent& event) = 0;
};

// The game's view of an SDL event; nothing for events that are not input. Touch screens reach
// the game through the mouse events SDL makes from the first finger.
std::optional<InputEvent> translateEvent(const SDL_Event& event);
Key keyFromSdl(SDL_Keycode code);

}  // namespace wex::sdl
