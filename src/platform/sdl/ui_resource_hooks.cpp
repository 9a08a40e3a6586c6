/*
 * Installs two answers in the world's UiResources: a callback for a sprite's native size and the
 * metrics of the chosen font. The size callback asks the sprite source each time what a name
 * stands for and keeps only PNG sizes.
 */
#include "platform/sdl/ui_resource_hooks.h"

#include "platform/assets/image_limits.h"
#include "platform/core/log.h"

#include <map>
#include <memory>
#include <string>

#include "platform/scene/world.h"
#include "platform/sdl/font_faces.h"
#include "platform/sdl/freetype_metrics.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/ui/ui_resources.h"

namespace wex::sdl {

void installUiResources(World& world, SpriteSource& sprites, const std::optional<FontFace>& font,
                        TextMeasure measure) {
    UiResources& res = world.service<UiResources>();
    // PNG sizes are read once; a drawn look's size is in the manifest.
    auto pngSizes = std::make_shared<std::map<std::string, std::optional<Vec2>, std::less<>>>();
    // The sprite source is captured by reference, which is why it must outlive the world. The
    // cache is held by shared_ptr, so copies of the callback share it.
    res.setSpriteSizeLookup([&sprites, pngSizes](std::string_view name) -> std::optional<Vec2> {
        SpriteSource::Found found = sprites.find(name);
        if (found.kind == SpriteSource::Kind::Drawn)
            return Vec2{static_cast<float>(found.look->width), static_cast<float>(found.look->height)};
        if (found.kind != SpriteSource::Kind::Png) return std::nullopt;
        if (auto it = pngSizes->find(name); it != pngSizes->end()) return it->second;
        // The header gives the size without decoding the picture.
        std::optional<Vec2> size;
        std::string refused;
        if (auto header = checkImageHeader(found.pngPath, refused))
            size = Vec2{static_cast<float>(header->width), static_cast<float>(header->height)};
        else
            log::error("sprite size unknown: {}", refused);
        // A refused header is stored too, as nullopt, so a bad picture is read and logged once and
        // not on every lookup.
        pngSizes->emplace(std::string(name), size);
        return size;
    });
    res.setFontMetrics(measure == TextMeasure::SdlTtf ? fontMetricsFor(font) : freetypeFontMetrics(font));
}

}  // namespace wex::sdl
