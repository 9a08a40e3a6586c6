/*
 * Accepts or refuses a name exactly as given, checking characters first and then each
 * slash-separated part.
 */
#include "platform/render/asset_name.h"

namespace wex {

bool isSafeAssetName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    for (char c : name)
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    std::size_t start = 0;
    // The <= catches a trailing slash: for "a/" start reaches 2, leaving an empty part.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace wex
