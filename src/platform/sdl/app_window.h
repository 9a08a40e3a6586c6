#pragma once
// The game's window: resizable, portrait, drawing on a logical canvas 750 pixels wide whose
// height follows the window's aspect ratio (see logicalScreenFor).
#include <memory>
#include <string>

#include "platform/render/camera_view.h"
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
    ScreenSize screen() const { return screen_; }
    bool vsync() const { return vsync_; }
    // Re-derives the logical canvas after the window changed size.
    void updateLogicalSize();
    void present();

private:
    WindowPtr window_;
    RendererPtr renderer_;
    ScreenSize screen_;
    bool vsync_ = false;
};

}  // namespace wex::sdl
