/*
 * Opens the SDL window and gives it a renderer, accelerated where possible and software otherwise,
 * then scales drawing to the logical width. The constructor either leaves both handles set or
 * throws. After that, fitLogicalScreen has to run again whenever the window changes size, and
 * present shows what was drawn since the last call.
 */
#include "platform/sdl/app_window.h"

#include <string>

#include "platform/core/error.h"
#include "platform/core/log.h"
#include "platform/input/screen.h"

namespace wex::sdl {

AppWindow::AppWindow(const WindowConfig& config) {
    window_.reset(SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                   config.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) throw GameError(std::string("the window could not be opened: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_.get(), 150, 200);
    if (!config.software) {
        Uint32 flags = SDL_RENDERER_ACCELERATED;
        if (config.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, flags));
        // True only when the accelerated renderer exists and was asked for vsync;
        // FrameDriver::runWindow paces frames by sleeping when this is false.
        vsync_ = renderer_ && config.vsync;
    }
    if (!renderer_) {
        if (!config.software) log::info("no accelerated renderer ({}); using the software renderer", SDL_GetError());
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        vsync_ = false;
    }
    if (!renderer_) throw GameError(std::string("no renderer for the window: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    fitLogicalScreen();
}

int AppWindow::width() const {
    int w = 0;
    SDL_GetWindowSize(window_.get(), &w, nullptr);
    return w;
}

int AppWindow::height() const {
    int h = 0;
    SDL_GetWindowSize(window_.get(), nullptr, &h);
    return h;
}

void AppWindow::fitLogicalScreen() {
    int outW = 0, outH = 0;
    // Without a usable output size the earlier scale stays in force.
    if (SDL_GetRendererOutputSize(renderer_.get(), &outW, &outH) != 0 || outW <= 0) return;
    // The same scale on both axes keeps circles round; the height shows what the aspect allows.
    float scale = static_cast<float>(outW) / Screen::kDesignWidth;
    // An output 900 pixels wide gives 900 / 750 = 1.2 on both axes.
    SDL_RenderSetScale(renderer_.get(), scale, scale);
}

void AppWindow::present() { SDL_RenderPresent(renderer_.get()); }

}  // namespace wex::sdl
