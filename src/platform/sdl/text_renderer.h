#pragma once
// UTF-8 text (Chinese included) drawn with one TrueType face. Each glyph is rendered once per
// pixel size into a white texture and tinted at draw time, so a changing score costs no
// rasterising. One TextRenderer belongs to one SDL_Renderer (textures do not cross renderers).
#include <cstdint>
#include <map>
#include <tuple>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/core/math.h"
#include "platform/sdl/font_faces.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/sdl_handles.h"

namespace wex::sdl {

enum class TextAlign { Left, Center, Right };

// Decodes UTF-8; malformed bytes become U+FFFD so bad data never stops drawing.
std::u32string decodeUtf8(std::string_view text);

class TextRenderer {
public:
    struct Glyph {
        TexturePtr texture;  // white, tinted per draw; null for blanks
        int width = 0, height = 0, advance = 0;
    };

    // Without a font every call draws nothing and measures zero.
    TextRenderer(SDL_Renderer* renderer, std::optional<FontFace> font);

    bool hasFont() const { return faces_.hasFont(); }
    // Width and height in pixels of one line at `pixelSize`.
    Vec2 measure(std::string_view utf8, int pixelSize, bool bold = false);
    // Draws one line. `anchor` is in renderer pixels (y down): the top of the line, and its left
    // edge, centre or right edge according to `align`.
    void draw(std::string_view utf8, Vec2 anchor, int pixelSize, Color color, TextAlign align = TextAlign::Left,
              bool bold = false);
    // One glyph's texture, drawn with its top-left corner at the pen position on the line's top;
    // null without a font.
    const Glyph* glyph(char32_t cp, int pixelSize, bool bold = false);
    FontFaces& faces() { return faces_; }
    // The line as a new white-on-transparent surface of its exact size, for baking into sprites.
    SurfacePtr renderToSurface(std::string_view utf8, int pixelSize, Color color);

    std::size_t cachedGlyphs() const { return glyphs_.size(); }

private:
    SDL_Renderer* renderer_;
    FontFaces faces_;
    std::map<std::tuple<int, bool, char32_t>, Glyph> glyphs_;
};

}  // namespace wex::sdl
