#pragma once
// Finds a font with Chinese glyphs on this machine. The path is looked up at run time, so the
// binary does not depend on one distribution's layout.
#include <optional>
#include <string>
#include <vector>

namespace wex::sdl {

struct FontFace {
    std::string path;
    int index = 0;  // face inside a collection (.ttc)
};

// The places tried, best first; the environment variable WEX_FONT (a file path) comes first
// when set.
std::vector<FontFace> cjkFontCandidates();
// The first candidate whose file exists.
std::optional<FontFace> findFont(const std::vector<FontFace>& candidates);
inline std::optional<FontFace> findCjkFont() { return findFont(cjkFontCandidates()); }

}  // namespace wex::sdl
