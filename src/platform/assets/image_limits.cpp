/*
 * Reads just the first 24 bytes of an image file and returns the size they declare, so no pixel is
 * decoded to learn it. Each failure returns nullopt with a message in `error`; success leaves
 * `error` as it was.
 */
#include "platform/assets/image_limits.h"

#include <array>
#include <cstdint>
#include <fmt/format.h>
#include <fstream>

namespace wex {
namespace {

std::uint32_t bigEndian(const unsigned char* p) {
    // The most significant byte comes first: 00 00 02 EE gives 2 * 256 + 238 = 750.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

std::optional<ImageSize> checkImageHeader(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = fmt::format("image {} cannot be read", file.string());
        return std::nullopt;
    }
    // The signature, then the first chunk, which must be IHDR: length, type, width, height.
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // A file shorter than 24 bytes stops at the count, before its zero-filled rest is compared.
    if (in.gcount() != static_cast<std::streamsize>(head.size()) || !std::equal(kSignature, kSignature + 8, head.begin()) ||
        std::string_view(reinterpret_cast<const char*>(head.data() + 12), 4) != "IHDR") {
        error = fmt::format("image {} is not a PNG file", file.string());
        return std::nullopt;
    }
    // Checked while still unsigned, so 0xFFFFFFFF is refused instead of becoming a negative int.
    std::uint32_t w = bigEndian(head.data() + 16), h = bigEndian(head.data() + 20);
    if (w == 0 || h == 0 || w > kMaxImageSide || h > kMaxImageSide) {
        error = fmt::format("image {} declares {} x {} pixels; at most {} on a side are loaded", file.string(), w, h,
                            kMaxImageSide);
        return std::nullopt;
    }
    return ImageSize{static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace wex
