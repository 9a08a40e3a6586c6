#pragma once
// The folder every shipped file is read from (templates, levels, tables, sprites, audio): the
// WEX_ASSETS setting when it is set, else the source tree's assets folder.
#include <filesystem>

namespace wex {

std::filesystem::path assetsRoot();

}  // namespace wex
