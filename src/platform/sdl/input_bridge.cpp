/*
 * Passes translated window events on to the world's Input service. onInputEvent fetches Input and
 * Screen from the world on each call, converts pointer positions to logical pixels, and maps keys
 * through inputKeyFor. That mapping tries the named keys first, then a few raw SDL codes, then
 * letters and digits.
 */
#include "platform/sdl/input_bridge.h"

#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/scene/world.h"

namespace wex::sdl {

wex::Key inputKeyFor(const InputEvent& e) {
    switch (e.key) {
        case Key::Back: return wex::Key::Escape;
        case Key::Enter: return wex::Key::Return;
        case Key::Space: return wex::Key::Space;
        case Key::Backspace: return wex::Key::Backspace;
        case Key::Left: return wex::Key::Left;
        case Key::Right: return wex::Key::Right;
        case Key::Up: return wex::Key::Up;
        case Key::Down: return wex::Key::Down;
        case Key::Other: break;
    }
    // Reached only for Key::Other, where the raw SDL code is what still tells the keys apart.
    switch (e.keyCode) {
        case SDLK_TAB: return wex::Key::Tab;
        case SDLK_DELETE: return wex::Key::Delete;
        case SDLK_HOME: return wex::Key::Home;
        case SDLK_END: return wex::Key::End;
        default: break;
    }
    // SDL's codes for character keys are their lower-case ASCII, as are the input layer's.
    if ((e.keyCode >= 'a' && e.keyCode <= 'z') || (e.keyCode >= '0' && e.keyCode <= '9'))
        return keyFromChar(static_cast<char>(e.keyCode));
    // onInputEvent injects nothing for this value, so unmapped keys never reach Input.
    return wex::Key::None;
}

void InputBridge::onInputEvent(const InputEvent& e) {
    Input& input = world_.service<Input>();
    const Screen& screen = world_.service<Screen>();
    switch (e.kind) {
        case InputEvent::Kind::PointerDown:
            // Presses and releases of other buttons are ignored, while pointer moves are passed on
            // whatever button is held.
            if (e.button == 0) input.injectPointerDown(screen.windowToLogical(e.position));
            break;
        case InputEvent::Kind::PointerUp:
            if (e.button == 0) input.injectPointerUp(screen.windowToLogical(e.position));
            break;
        case InputEvent::Kind::PointerMove: input.injectPointerMove(screen.windowToLogical(e.position)); break;
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyUp: {
            // A held key repeats in the window; the game counts one press per real press.
            wex::Key k = inputKeyFor(e);
            // SDL marks repeats on key-down events only, so a held key gives one press and its
            // release still gets through.
            if (k != wex::Key::None && !e.repeat) input.injectKey(k, e.kind == InputEvent::Kind::KeyDown);
            break;
        }
        case InputEvent::Kind::Text:
            if (!e.text.empty()) input.injectText(e.text);
            break;
    }
}

void InputBridge::releaseAll() { world_.service<Input>().injectReleaseAll(); }

}  // namespace wex::sdl
