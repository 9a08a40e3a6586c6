/*
 * Translates SDL events into the plain InputEvent form that a sink receives. translateEvent fills
 * only the fields that belong to the event's kind and leaves the others at their defaults; events
 * that are not input give an empty optional.
 */
#include "platform/sdl/input_event.h"

namespace wex::sdl {
namespace {

int buttonIndex(Uint8 sdlButton) {
    // SDL numbers left, middle and right as 1, 2 and 3, so the order changes here: right becomes
    // 1, middle stays 2, and further buttons share 3.
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return 3;
    }
}

}  // namespace

Key keyFromSdl(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_SPACE: return Key::Space;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        // The key is not lost, because translateEvent also stores the raw code, which inputKeyFor
        // examines for Key::Other.
        default: return Key::Other;
    }
}

std::optional<InputEvent> translateEvent(const SDL_Event& e) {
    InputEvent out;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            out.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
            out.position = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            out.button = buttonIndex(e.button.button);
            return out;
        case SDL_MOUSEMOTION:
            out.kind = InputEvent::Kind::PointerMove;
            out.position = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
            // The state is a mask of all buttons held during the motion, so left and right held
            // together still count as held.
            out.held = (e.motion.state & SDL_BUTTON_LMASK) != 0;
            return out;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.kind = e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
            out.keyCode = e.key.keysym.sym;
            out.key = keyFromSdl(e.key.keysym.sym);
            out.repeat = e.key.repeat != 0;
            return out;
        case SDL_TEXTINPUT:
            out.kind = InputEvent::Kind::Text;
            out.text = e.text.text;
            return out;
        default:
            return std::nullopt;
    }
}

}  // namespace wex::sdl
