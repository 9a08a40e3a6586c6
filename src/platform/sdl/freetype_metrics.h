#pragma once
// The UI's font metrics read straight from FreeType, measured as SDL_ttf measures them (the same
// library underneath, the same size, hinting and bold rules), for runs that lay text out but never
// draw it: a headless run needs the widths and line heights of the window's layout, not SDL. A
// test holds the two to the same figure for every glyph the game's texts use.
#include <optional>

#include "platform/sdl/font_locator.h"
#include "platform/ui/ui_resources.h"

namespace wex::sdl {

// The same figures as fontMetricsFor(face) (font_faces.h); the fixed-width metric without a face
// or when the face cannot be opened (logged).
FontMetrics freetypeFontMetrics(std::optional<FontFace> face);

}  // namespace wex::sdl
