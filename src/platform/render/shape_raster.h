#pragma once
// Draws a sprite's look (without its label) into an RGBA image on the CPU, with anti-aliased
// edges. Backends upload the image once and tint it per draw.
#include <cstdint>
#include <vector>

#include "platform/render/sprite_manifest.h"

namespace wex {

// Straight (not premultiplied) 8-bit RGBA, rows top to bottom.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4
    struct Pixel {
        std::uint8_t r, g, b, a;
    };
    Pixel at(int x, int y) const {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

RgbaImage rasterizeShape(const SpriteLook& look);

}  // namespace wex
