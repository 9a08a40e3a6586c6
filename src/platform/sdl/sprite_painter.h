#pragma once
// Draws SpriteDraw items with one SDL_Renderer: a sprite's texture comes from its PNG override or
// from its manifest look (shape plus label), made once and tinted per draw.
#include <map>
#include <vector>
#include <utility>
#include <string>
#include <string_view>

#include "platform/render/draw_list.h"
#include "platform/render/shape_raster.h"
#include "platform/render/sprite_source.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/text_renderer.h"

namespace wex::sdl {

// A sprite placed on screen (y up): centre, size, turn (degrees counter-clockwise), tint, and the
// part of the sprite shown (normalized, y up; a filled bar shows part of its sprite).
struct SpriteQuad {
    Vec2 center;
    Vec2 size;
    float rotation = 0;
    Color color = Color::white();
    bool flipX = false, flipY = false;
    Rect source{0, 0, 1, 1};
    Vec2 fullSize{};  // on-screen size of the whole sprite when only part is shown; zero = size
};

// A triangle fan on screen (y up): the first point is the hub. `uv` gives each point's place in
// the sprite (normalized, y up); empty for a plain colour.
struct SpriteFan {
    std::vector<Vec2> points;
    std::vector<Vec2> uv;
    Color color = Color::white();
    Vec2 fullSize{};  // on-screen size of the whole sprite
};

class SpritePainter {
public:
    // `labels` draws the manifest's labels; it may lack a font (labels are then left out).
    SpritePainter(SDL_Renderer* renderer, SpriteSource& source, TextRenderer& labels);

    // Draws one item on a screen of `screen` logical pixels (the item is in y-up coordinates).
    void draw(const SpriteDraw& item, ScreenSize screen);
    // Draws a sprite by name centred at `center` (y up) with an explicit size in pixels; for UI.
    void drawNamed(std::string_view name, Vec2 center, Vec2 sizePixels, Color color, ScreenSize screen);
    // Draws a sprite, or with an empty name a plain rectangle of the quad's colour.
    void drawQuad(std::string_view name, const SpriteQuad& quad, ScreenSize screen);
    // Draws a fan of the sprite, or with an empty name a plain polygon.
    void drawFan(std::string_view name, const SpriteFan& fan, ScreenSize screen);
    // The sprite's native size in pixels; zero when it is missing.
    Vec2 nativeSize(std::string_view name);

private:
    struct Entry {
        TexturePtr texture;  // null when the sprite is missing or failed to load
        Vec2 native{};
        const SpriteLook* look = nullptr;  // drawn looks can be redrawn at another size
        std::map<std::pair<int, int>, TexturePtr> sized;
    };
    // The texture to show at `size`: a drawn look stretched well away from its native shape is
    // redrawn at that size, so corners and outlines stay crisp.
    SDL_Texture* textureFor(Entry& e, Vec2 size);
    Entry& entry(std::string_view name);
    Entry makeFromPng(const std::string& path);
    TexturePtr makeFromLook(const SpriteLook& look);
    void copy(Entry& e, Vec2 center, Vec2 size, float rotation, Color color, bool flipX, bool flipY,
              ScreenSize screen);

    SDL_Renderer* renderer_;
    SpriteSource& source_;
    TextRenderer& labels_;
    std::map<std::string, Entry, std::less<>> cache_;
};

// Copies an RGBA image into a new SDL surface.
SurfacePtr surfaceFromImage(const RgbaImage& image);

}  // namespace wex::sdl
