#pragma once
// Draws one frame of the board into an SDL_Renderer: background, then every SpriteRenderer in
// order. It owns the texture caches of that renderer, so the window and an off-screen
// screenshot each have their own BoardRenderer drawing the same world identically.
#include <functional>
#include <optional>

#include "platform/render/camera_view.h"
#include "platform/render/sprite_source.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/sprite_painter.h"
#include "platform/sdl/text_renderer.h"

namespace wex {
class World;
}

namespace wex::sdl {

class BoardRenderer {
public:
    BoardRenderer(SDL_Renderer* renderer, SpriteSource& sprites, std::optional<FontFace> font);

    void clear(Color background);
    void drawSprites(const World& world, const CameraView& camera, ScreenSize screen);

    SDL_Renderer* renderer() const { return renderer_; }
    TextRenderer& text() { return text_; }
    SpritePainter& sprites() { return painter_; }

private:
    SDL_Renderer* renderer_;
    TextRenderer text_;
    SpritePainter painter_;
};

// What the app draws each frame, given a renderer bound to the frame's target and its screen.
using FrameDrawer = std::function<void(BoardRenderer&, ScreenSize)>;

}  // namespace wex::sdl
