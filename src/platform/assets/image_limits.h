#pragma once
// Image files are checked by their header before anything decodes them: a PNG whose header
// claims 60000 x 60000 pixels would take gigabytes before the decoder failed.
#include <filesystem>
#include <optional>
#include <string>

namespace wex {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// No sprite or panel picture of a 750 x 1334 screen comes near this.
inline constexpr int kMaxImageSide = 4096;

// The width and height a PNG file's header declares, or nullopt (with `error` naming the file)
// when the file cannot be read, is no PNG, or is larger than kMaxImageSide on a side.
// Files that are not PNGs by name are left to their decoder.
std::optional<ImageSize> checkImageHeader(const std::filesystem::path& file, std::string& error);

}  // namespace wex
