/*
 * Builds an ordered list of font files and picks the first that exists as a regular file; the font
 * itself is not opened here.
 */
#include "platform/sdl/font_locator.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace wex::sdl {

std::vector<FontFace> cjkFontCandidates() {
    std::vector<FontFace> list;
    // An empty WEX_FONT counts as unset, and a file named by it is used at face 0.
    if (const char* env = std::getenv("WEX_FONT"); env && *env) list.push_back({env, 0});
    // Noto Sans CJK SC is face 2 of the collection.
    list.push_back({"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2});
    list.push_back({"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0});
    list.push_back({"/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc", 0});
    list.push_back({"/usr/share/fonts/truetype/arphic/uming.ttc", 0});
    return list;
}

std::optional<FontFace> findFont(const std::vector<FontFace>& candidates) {
    for (const FontFace& f : candidates) {
        std::error_code ec;
        // With the error_code overload, a path that cannot be examined is skipped instead of
        // throwing.
        if (std::filesystem::is_regular_file(f.path, ec)) return f;
    }
    return std::nullopt;
}

}  // namespace wex::sdl
