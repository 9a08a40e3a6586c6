#pragma once
// Gives a World's UI layer the real resource answers: sprite native sizes from the sprite
// manifest (or the PNG that replaces a drawn look) and glyph metrics from the TrueType face, so
// laid-out text is as wide as the drawn text. `sprites` must outlive the world.
#include <optional>

#include "platform/render/sprite_source.h"
#include "platform/sdl/font_locator.h"

namespace wex {
class World;
}

namespace wex::sdl {

// How text is measured: with SDL_ttf (the window's text renderer measures so), or with the same
// figures read from FreeType alone, for runs that never open SDL (freetype_metrics.h).
enum class TextMeasure { SdlTtf, FreeType };

void installUiResources(World& world, SpriteSource& sprites, const std::optional<FontFace>& font,
                        TextMeasure measure = TextMeasure::SdlTtf);

}  // namespace wex::sdl
