#pragma once
// Window input in the game's terms: pointer positions in logical screen pixels (origin lower
// left, y up), keys, and typed text. The window loop translates SDL events into these and hands
// them to a sink; the input layer implements the sink.
#include <SDL_events.h>

#include <optional>
#include <string>

#include "platform/core/math.h"
#include "platform/render/camera_view.h"

namespace wex::sdl {

enum class Key { Other, Back, Enter, Space, Backspace, Left, Right, Up, Down };

struct InputEvent {
    enum class Kind { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, Text };
    Kind kind = Kind::PointerMove;
    Vec2 position{};   // pointer kinds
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

// The game's view of an SDL event; nothing for events that are not input. Pointer positions
// arrive in logical pixels (SDL scales them for the logical size) and are flipped to y up.
std::optional<InputEvent> translateEvent(const SDL_Event& event, ScreenSize screen);
Key keyFromSdl(SDL_Keycode code);

}  // namespace wex::sdl
