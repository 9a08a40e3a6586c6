/*
 * Opens one font face at each pixel size and style on demand and measures text with it. Opened
 * fonts are cached by font(), which the measuring methods call, and advance() keeps a second cache
 * per glyph. fontMetricsFor wraps a shared instance in callbacks for layout, or returns
 * fixed-width metrics when there is no face or it does not open.
 */
#include "platform/sdl/font_faces.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace wex::sdl {

int FontFaces::pixelSizeFor(float size) {
    // Written as a negation so that NaN also takes the minimum. Further down, 13.6 rounds to 14
    // and 900 is clamped to 512.
    if (!(size > 0)) return 4;
    return std::clamp(static_cast<int>(std::lround(size)), 4, 512);
}

TTF_Font* FontFaces::font(int pixelSize, bool bold) {
    if (!face_ || openFailed_) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 512);
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    FontPtr f(TTF_OpenFontIndex(face_->path.c_str(), pixelSize, face_->index));
    if (!f) {
        log::error("font {} (face {}) could not be opened: {}", face_->path, face_->index, TTF_GetError());
        // One failed open stops later attempts at every size, which keeps the error to a single
        // log line.
        openFailed_ = true;
        return nullptr;
    }
    if (bold) TTF_SetFontStyle(f.get(), TTF_STYLE_BOLD);
    return fonts_.emplace(key, std::move(f)).first->second.get();
}

int FontFaces::advance(char32_t cp, int pixelSize, bool bold) {
    auto key = std::make_tuple(pixelSize, bold, cp);
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    TTF_Font* f = font(pixelSize, bold);
    // Returns before the cache is touched, whereas a glyph whose metrics fail below is stored with
    // width 0.
    if (!f) return 0;
    int minx, maxx, miny, maxy, adv = 0;
    if (TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv) != 0) adv = 0;
    advances_.emplace(key, adv);
    return adv;
}

int FontFaces::lineHeight(int pixelSize) {
    TTF_Font* f = font(pixelSize);
    return f ? TTF_FontHeight(f) : 0;
}

int FontFaces::ascent(int pixelSize) {
    TTF_Font* f = font(pixelSize);
    return f ? TTF_FontAscent(f) : 0;
}

FontMetrics fontMetricsFor(std::optional<FontFace> face) {
    if (!face) return FontMetrics::fixedWidth();
    auto faces = std::make_shared<FontFaces>(std::move(face));
    if (!faces->font(FontFaces::pixelSizeFor(14))) return FontMetrics::fixedWidth();
    return {[faces](char32_t cp, float size, bool bold) {
                return static_cast<float>(faces->advance(cp, FontFaces::pixelSizeFor(size), bold));
            },
            [faces](float size) { return static_cast<float>(faces->lineHeight(FontFaces::pixelSizeFor(size))); }};
}

}  // namespace wex::sdl
