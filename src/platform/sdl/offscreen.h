#pragma once
// Off-screen frames with SDL's software renderer: the pixels do not depend on a display or a GPU,
// so a screenshot taken headless equals one taken with a window.
#include <string>

#include "platform/render/camera_view.h"
#include "platform/render/sprite_source.h"
#include "platform/sdl/board_renderer.h"

namespace wex::sdl {

// Draws one frame into a new ARGB surface of the screen's size. Null (logged) on failure.
SurfacePtr renderOffscreen(ScreenSize screen, SpriteSource& sprites, const std::optional<FontFace>& font,
                           const FrameDrawer& draw);
// Writes the surface as PNG; false (logged) on failure.
bool savePng(SDL_Surface* surface, const std::string& path);

struct PngSummary {
    bool readable = false;
    int width = 0;
    int height = 0;
    int distinctColors = 0;  // counted up to 1024
    bool blank() const { return distinctColors < 2; }
};
PngSummary inspectPng(const std::string& path);

// The pixel at (x, y), y down, as RGBA bytes of any 32-bit surface.
SDL_Color pixelAt(SDL_Surface* surface, int x, int y);

}  // namespace wex::sdl
