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

void installUiResources(World& world, SpriteSource& sprites, const std::optional<FontFace>& font);

}  // namespace wex::sdl
