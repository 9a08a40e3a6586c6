#pragma once
// Resource names (sprites, sounds) come from game data and become paths below an assets folder,
// so they are checked first: relative, no "." or ".." parts, no empty parts, no backslashes or
// control characters.
#include <string_view>

namespace wex {

bool isSafeAssetName(std::string_view name);

}  // namespace wex
