#include "platform/sdl/freetype_metrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <memory>
#include <tuple>
#include <utility>

#include "platform/core/log.h"
#include "platform/sdl/font_faces.h"

namespace wex::sdl {
namespace {

// 26.6 fixed point to whole pixels, rounding up (as SDL_ttf does).
int ceilPixels(FT_Long v) { return static_cast<int>(((v + 63) & -64) / 64); }

// SDL_ttf prefers a full Unicode map, then a BMP one (Windows Unicode or symbol, ISO, Apple).
void selectUnicodeCharmap(FT_Face face) {
    FT_CharMap found = nullptr;
    for (int i = 0; i < face->num_charmaps && !found; ++i) {
        FT_CharMap m = face->charmaps[i];
        if (m->platform_id == 3 && m->encoding_id == 10) found = m;
    }
    for (int i = 0; i < face->num_charmaps && !found; ++i) {
        FT_CharMap m = face->charmaps[i];
        if ((m->platform_id == 3 && (m->encoding_id == 1 || m->encoding_id == 0)) ||
            (m->platform_id == 2 && m->encoding_id == 1) || m->platform_id == 0)
            found = m;
    }
    if (found) FT_Set_Charmap(face, found);
}

// One face at many sizes: FreeType keeps one current size per face object, so each pixel size
// gets a face object of its own.
class FreetypeFaces {
public:
    explicit FreetypeFaces(FontFace face) : face_(std::move(face)) {}
    ~FreetypeFaces() {
        for (auto& [size, f] : faces_) FT_Done_Face(f);
        if (library_) FT_Done_FreeType(library_);
    }
    FreetypeFaces(const FreetypeFaces&) = delete;
    FreetypeFaces& operator=(const FreetypeFaces&) = delete;

    bool open() { return faceAt(FontFaces::pixelSizeFor(14)) != nullptr; }

    int advance(char32_t cp, int pixelSize, bool bold) {
        auto key = std::make_tuple(pixelSize, bold, cp);
        if (auto it = advances_.find(key); it != advances_.end()) return it->second;
        int adv = 0;
        if (FT_Face f = faceAt(pixelSize); f && FT_Load_Glyph(f, FT_Get_Char_Index(f, cp), FT_LOAD_DEFAULT) == 0) {
            FT_Pos a = f->glyph->metrics.horiAdvance;
            // SDL_ttf draws bold by widening each glyph, unless the face is bold already.
            if (bold && !(f->style_flags & FT_STYLE_FLAG_BOLD)) a += (f->size->metrics.y_ppem / 10) * 64;
            adv = ceilPixels(a);
        }
        advances_.emplace(key, adv);
        return adv;
    }

    int lineHeight(int pixelSize) {
        FT_Face f = faceAt(pixelSize);
        if (!f) return 0;
        if (FT_IS_SCALABLE(f)) return ceilPixels(FT_MulFix(f->ascender - f->descender, f->size->metrics.y_scale));
        return ceilPixels(f->size->metrics.height);
    }

private:
    FT_Face faceAt(int pixelSize) {
        if (failed_) return nullptr;
        if (auto it = faces_.find(pixelSize); it != faces_.end()) return it->second;
        FT_Face f = nullptr;
        if (!library_ && FT_Init_FreeType(&library_) != 0) library_ = nullptr;
        if (!library_ || FT_New_Face(library_, face_.path.c_str(), face_.index, &f) != 0) {
            log::error("font {} (face {}) could not be opened", face_.path, face_.index);
            failed_ = true;
            return nullptr;
        }
        selectUnicodeCharmap(f);
        // SDL_ttf sizes a scalable face in points at FreeType's 72 dpi (one point one pixel).
        if (FT_IS_SCALABLE(f) ? FT_Set_Char_Size(f, 0, pixelSize * 64, 0, 0) != 0
                              : f->num_fixed_sizes == 0 || FT_Select_Size(f, 0) != 0) {
            log::error("font {} (face {}) has no size {}", face_.path, face_.index, pixelSize);
            FT_Done_Face(f);
            failed_ = true;
            return nullptr;
        }
        return faces_.emplace(pixelSize, f).first->second;
    }

    FontFace face_;
    FT_Library library_ = nullptr;
    std::map<int, FT_Face> faces_;
    std::map<std::tuple<int, bool, char32_t>, int> advances_;
    bool failed_ = false;
};

}  // namespace

FontMetrics freetypeFontMetrics(std::optional<FontFace> face) {
    if (!face) return FontMetrics::fixedWidth();
    auto faces = std::make_shared<FreetypeFaces>(std::move(*face));
    if (!faces->open()) return FontMetrics::fixedWidth();
    return {[faces](char32_t cp, float size, bool bold) {
                return static_cast<float>(faces->advance(cp, FontFaces::pixelSizeFor(size), bold));
            },
            [faces](float size) { return static_cast<float>(faces->lineHeight(FontFaces::pixelSizeFor(size))); }};
}

}  // namespace wex::sdl
