#pragma once
// What the UI layer needs to know about resources it does not own: the pixel size of a named
// sprite (for native sizes) and the metrics of the font (for text layout). The renderer installs
// the real lookups; without them sprites have no known size and text uses a fixed-width metric
// (a wide CJK character is one em, anything else half an em; a line is one em high), which keeps
// headless layout deterministic.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/scene/world.h"

namespace wex {

struct FontMetrics {
    // Advance of one code point at a font size (logical pixels).
    std::function<float(char32_t cp, float fontSize, bool bold)> glyphWidth;
    // Height of one line of text at a font size.
    std::function<float(float fontSize)> lineHeight;

    static FontMetrics fixedWidth();
};

class UiResources : public Service {
public:
    using SpriteSizeLookup = std::function<std::optional<Vec2>(std::string_view spriteName)>;

    explicit UiResources(World&) : font_(FontMetrics::fixedWidth()) {}
    static UiResources& get() { return World::current().service<UiResources>(); }

    void setSpriteSizeLookup(SpriteSizeLookup fn) { spriteSize_ = std::move(fn); }
    // The sprite's size in pixels, or nothing when it is unknown.
    std::optional<Vec2> spriteSize(std::string_view name) const;

    void setFontMetrics(FontMetrics m);
    const FontMetrics& fontMetrics() const { return font_; }

private:
    SpriteSizeLookup spriteSize_;
    FontMetrics font_;
};

}  // namespace wex
