#pragma once
// The game's window: resizable, portrait. The renderer is scaled so the window shows the logical
// screen (750 wide, the height following the window's aspect; see Screen): one logical pixel is
// windowWidth / 750 output pixels on both axes. Pointer events stay in window pixels (no SDL
// logical size), so Screen::windowToLogical is the one conversion.
#include <memory>
#include <string>

#include "platform/sdl/sdl_handles.h"

namespace wex::sdl {

struct WindowConfig {
    std::string title = "Wexaloo";
    int width = 450;
    int height = 800;
    bool vsync = true;
    bool software = false;  // force SDL's software renderer
};

class AppWindow {
public:
    // Needs a session with video. Throws GameError when no window or renderer can be made.
    explicit AppWindow(const WindowConfig& config);

    SDL_Window* window() const { return window_.get(); }
    SDL_Renderer* renderer() const { return renderer_.get(); }
    bool vsync() const { return vsync_; }
    // The window's size in window pixels (the unit of pointer events).
    int width() const;
    int height() const;
    // Re-derives the renderer's scale after the window changed size.
    void fitLogicalScreen();
    void present();

private:
    WindowPtr window_;
    RendererPtr renderer_;
    bool vsync_ = false;
};

}  // namespace wex::sdl
