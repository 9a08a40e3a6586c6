/*
 * Draws text one glyph at a time from textures cached by size, weight and code point. Glyphs are
 * rendered white and tinted when drawn, so one texture serves every colour. Measuring and drawing
 * decode the text and add up advances in the same way, which keeps aligned text in place. Labels
 * for sprites skip the cache and come back as a surface. Without a font, nothing is drawn and
 * sizes are zero.
 */
#include "platform/sdl/text_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>


namespace wex::sdl {
namespace {

Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(mathf::clamp01(v) * 255.0f)); }

// Limits sizes to 4 to 512 pixels, so odd requests share a cache key with the nearest limit.
int clampSize(int px) { return std::clamp(px, 4, 512); }

}  // namespace

// Turns UTF-8 into code points. A bad or cut-off sequence yields U+FFFD and skips just one byte,
// so decoding picks up again at the next valid character.
std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits, then appends six per following byte: C3 A9 gives 3,
        // then (3 << 6) | 0x29 = U+00E9.
        char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::optional<FontFace> font)
    : renderer_(renderer), faces_(std::move(font)) {}

// Returns null only without a font. A character that cannot be rendered is cached without a
// texture but keeps its advance, so the text after it stays in place.
const TextRenderer::Glyph* TextRenderer::glyph(char32_t cp, int pixelSize, bool bold) {
    pixelSize = clampSize(pixelSize);
    auto key = std::make_tuple(pixelSize, bold, cp);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    TTF_Font* font = faces_.font(pixelSize, bold);
    if (!font) return nullptr;
    Glyph g;
    g.advance = faces_.advance(cp, pixelSize, bold);
    g.height = TTF_FontHeight(font);
    if (SurfacePtr s{TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255})}) {
        g.width = s->w;
        g.height = s->h;
        g.texture.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
        if (g.texture) SDL_SetTextureBlendMode(g.texture.get(), SDL_BLENDMODE_BLEND);
    }
    return &glyphs_.emplace(key, std::move(g)).first->second;
}

Vec2 TextRenderer::measure(std::string_view utf8, int pixelSize, bool bold) {
    pixelSize = clampSize(pixelSize);
    TTF_Font* font = faces_.font(pixelSize, bold);
    if (!font) return {};
    int width = 0;
    for (char32_t cp : decodeUtf8(utf8)) width += faces_.advance(cp, pixelSize, bold);
    return {static_cast<float>(width), static_cast<float>(TTF_FontHeight(font))};
}

void TextRenderer::draw(std::string_view utf8, Vec2 anchor, int pixelSize, Color color, TextAlign align, bool bold) {
    pixelSize = clampSize(pixelSize);
    Vec2 size = measure(utf8, pixelSize, bold);
    // Zero height is how measure reports a missing font.
    if (size.y == 0) return;
    float x = anchor.x - (align == TextAlign::Center ? size.x * 0.5f : align == TextAlign::Right ? size.x : 0.0f);
    for (char32_t cp : decodeUtf8(utf8)) {
        const Glyph* g = glyph(cp, pixelSize, bold);
        if (!g) return;
        if (g->texture) {
            SDL_SetTextureColorMod(g->texture.get(), toByte(color.r), toByte(color.g), toByte(color.b));
            SDL_SetTextureAlphaMod(g->texture.get(), toByte(color.a));
            // Only the drawn position is rounded, for sharp pixels; x itself keeps its fraction,
            // so rounding does not build up along the line.
            SDL_FRect dst{std::round(x), std::round(anchor.y), static_cast<float>(g->width),
                          static_cast<float>(g->height)};
            SDL_RenderCopyF(renderer_, g->texture.get(), nullptr, &dst);
        }
        x += static_cast<float>(g->advance);
    }
}

// Lays out the whole string in one SDL_ttf call with the colour baked in, and the caller owns the
// surface. Empty text or no font gives null.
SurfacePtr TextRenderer::renderToSurface(std::string_view utf8, int pixelSize, Color color) {
    TTF_Font* font = faces_.font(clampSize(pixelSize));
    if (!font || utf8.empty()) return nullptr;
    std::string text(utf8);
    SDL_Color c{toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
    return SurfacePtr(TTF_RenderUTF8_Blended(font, text.c_str(), c));
}

}  // namespace wex::sdl
