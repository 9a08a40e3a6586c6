#pragma once
// One TrueType face opened at the pixel sizes and styles asked for, with cached glyph advances.
// Text drawing (TextRenderer) and UI text layout (fontMetricsFor) both measure through this, so a
// laid-out line is exactly as wide as the line drawn. Sizes are whole pixels: a size is rounded
// and clamped to 4..512 the same way everywhere.
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "platform/sdl/font_locator.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/ui/ui_resources.h"

namespace wex::sdl {

class FontFaces {
public:
    // Without a face every font is null and every measure zero.
    explicit FontFaces(std::optional<FontFace> face) : face_(std::move(face)) {}

    static int pixelSizeFor(float size);

    bool hasFont() const { return face_.has_value(); }
    // Null without a face or when it cannot be opened (logged once).
    TTF_Font* font(int pixelSize, bool bold = false);
    int advance(char32_t cp, int pixelSize, bool bold = false);
    int lineHeight(int pixelSize);
    int ascent(int pixelSize);

private:
    std::optional<FontFace> face_;
    std::map<std::pair<int, bool>, FontPtr> fonts_;
    std::map<std::tuple<int, bool, char32_t>, int> advances_;
    bool openFailed_ = false;
};

// Font metrics for the UI layout measured with the face (the fixed-width metric when there is
// none). The metrics keep their own FontFaces alive.
FontMetrics fontMetricsFor(std::optional<FontFace> face);

}  // namespace wex::sdl
