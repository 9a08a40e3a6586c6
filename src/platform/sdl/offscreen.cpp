/*
 * Draws one frame into memory with a software renderer, writes surfaces as PNG, and reads pixels
 * back to judge a picture. The frame's surface outlives the renderer and board that draw on it,
 * and passes to the caller. The reading functions report bad input through their results: a
 * transparent pixel, or a summary left at its defaults.
 */
#include "platform/sdl/offscreen.h"

#include <SDL_image.h>

#include <cmath>
#include <unordered_set>

#include "platform/core/log.h"

namespace wex::sdl {

SurfacePtr renderOffscreen(ScreenSize screen, SpriteSource& sprites, const std::optional<FontFace>& font,
                           const FrameDrawer& draw) {
    int w = screen.pixelWidth(), h = screen.pixelHeight();
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        log::error("off-screen surface {}x{} could not be made: {}", w, h, SDL_GetError());
        return nullptr;
    }
    // Draws straight into the surface's memory without owning it. Declared after the surface, so
    // it is destroyed first.
    RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
        log::error("software renderer could not start: {}", SDL_GetError());
        return nullptr;
    }
    {
        BoardRenderer board(renderer.get(), sprites, font);
        draw(board, screen);
        // SDL may queue draw calls; presenting flushes them into the surface before it is handed
        // back.
        SDL_RenderPresent(renderer.get());
    }  // textures go before their renderer
    return surface;
}

bool savePng(SDL_Surface* surface, const std::string& path) {
    if (!surface || IMG_SavePNG(surface, path.c_str()) != 0) {
        log::error("screenshot {} could not be written: {}", path, IMG_GetError());
        return false;
    }
    return true;
}

SDL_Color pixelAt(SDL_Surface* s, int x, int y) {
    SDL_Color c{0, 0, 0, 0};
    // Anything out of range, or not 4 bytes per pixel, reads as transparent black.
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h || s->format->BytesPerPixel != 4) return c;
    SDL_LockSurface(s);
    Uint32 v = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * s->pitch + x * 4);
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    SDL_UnlockSurface(s);
    return c;
}

PngSummary inspectPng(const std::string& path) {
    PngSummary out;
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) return out;
    // One fixed format makes each pixel a single Uint32, so palette and RGB files are counted
    // alike.
    SurfacePtr s(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!s) return out;
    out.readable = true;
    out.width = s->w;
    out.height = s->h;
    std::unordered_set<Uint32> colors;
    SDL_LockSurface(s.get());
    for (int y = 0; y < s->h && colors.size() < 1024; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w && colors.size() < 1024; ++x) colors.insert(row[x]);
    }
    SDL_UnlockSurface(s.get());
    out.distinctColors = static_cast<int>(colors.size());
    return out;
}

}  // namespace wex::sdl
