/*
 * Clears the target and paints the world's sprites in the order collectSpriteDraws returns them,
 * through a painter that is given this object's text renderer.
 */
#include "platform/sdl/board_renderer.h"

#include <cmath>

#include "platform/render/draw_list.h"

namespace wex::sdl {

BoardRenderer::BoardRenderer(SDL_Renderer* renderer, SpriteSource& sprites, std::optional<FontFace> font)
    : renderer_(renderer), text_(renderer, std::move(font)), painter_(renderer, sprites, text_) {}

void BoardRenderer::clear(Color c) {
    // Channels are clamped before scaling, so 1.5 becomes 255, and 0.5 rounds from 127.5 to 128.
    auto b = [](float v) { return static_cast<Uint8>(std::lround(mathf::clamp01(v) * 255.0f)); };
    SDL_SetRenderDrawColor(renderer_, b(c.r), b(c.g), b(c.b), b(c.a));
    SDL_RenderClear(renderer_);
}

void BoardRenderer::drawSprites(const World& world, const CameraView& camera, ScreenSize screen) {
    for (const SpriteDraw& d : collectSpriteDraws(world, camera)) painter_.draw(d, screen);
}

}  // namespace wex::sdl
