/*
 * Answers sprite sizes and font metrics for the UI, falling back to fixed-width text where no real
 * measure is installed.
 */
#include "platform/ui/ui_resources.h"

#include "platform/ui/utf8.h"

namespace wex {

FontMetrics FontMetrics::fixedWidth() {
    return {[](char32_t cp, float size, bool) { return utf8::isWide(cp) ? size : size * 0.5f; },
            [](float size) { return size; }};
}

std::optional<Vec2> UiResources::spriteSize(std::string_view name) const {
    if (!spriteSize_ || name.empty()) return std::nullopt;
    return spriteSize_(name);
}

void UiResources::setFontMetrics(FontMetrics m) {
    // Each missing function is filled in separately, so layout can call both unchecked.
    FontMetrics fallback = FontMetrics::fixedWidth();
    if (!m.glyphWidth) m.glyphWidth = fallback.glyphWidth;
    if (!m.lineHeight) m.lineHeight = fallback.lineHeight;
    font_ = std::move(m);
}

}  // namespace wex
