/*
 * Draws a shape into an RGBA image by measuring how far each pixel centre lies from the shape's
 * edge and turning that distance into coverage. ShapeDistance uses a formula for round and box
 * shapes and a vertex list, built once in its constructor, for the others. rasterizeShape() then
 * mixes outline, fill and gloss, and applies the coverage to alpha alone, so colours are not
 * premultiplied.
 */
#include "platform/render/shape_raster.h"

#include <algorithm>
#include <cmath>

namespace wex {
namespace {

// Signed distance in pixels from p to the shape's edge: negative inside. Coordinates are centred,
// y up.
class ShapeDistance {
public:
    explicit ShapeDistance(const SpriteLook& look)
        : look_(look), hx_(static_cast<float>(look.width) * 0.5f), hy_(static_cast<float>(look.height) * 0.5f) {
        buildPolygon();
    }

    float operator()(Vec2 p) const {
        switch (look_.shape) {
            case SpriteShape::Circle: return ellipse(p);
            case SpriteShape::Rect: return box(p, 0);
            // The radius is capped at half the shorter side, beyond which the inner box would have
            // a negative size.
            case SpriteShape::RoundedRect: return box(p, std::min({look_.cornerRadius, hx_, hy_}));
            // A 40 by 20 capsule gets radius 10, so its short sides become half circles.
            case SpriteShape::Capsule: return box(p, std::min(hx_, hy_));
            default: return polygon(p);
        }
    }

private:
    float ellipse(Vec2 p) const {
        // Exact for circles; a good enough edge for the mildly oval sprites the manifest uses.
        float r = std::min(hx_, hy_);
        // Squeezes the oval into a circle of radius r. At 40 by 20, the edge point (20, 0) becomes
        // (10, 0), at distance 0.
        Vec2 q{p.x * r / hx_, p.y * r / hy_};
        return q.length() - r;
    }
    float box(Vec2 p, float radius) const {
        // Measures to a box shrunk by the radius, then subtracts the radius to round the corners.
        // With hx_ 10 and radius 0, the point (13, 0) gives 3.
        float qx = std::fabs(p.x) - (hx_ - radius), qy = std::fabs(p.y) - (hy_ - radius);
        Vec2 outside{std::max(qx, 0.0f), std::max(qy, 0.0f)};
        return outside.length() + std::min(std::max(qx, qy), 0.0f) - radius;
    }
    float polygon(Vec2 p) const {
        float best = 1e30f;
        bool inside = false;
        // Starting j at the last vertex includes the closing edge. With no vertices the loop is
        // skipped and the distance stays huge, so nothing is drawn.
        for (std::size_t i = 0, j = poly_.size() - 1; i < poly_.size(); j = i++) {
            Vec2 a = poly_[j], b = poly_[i];
            Vec2 e = b - a, w = p - a;
            // The clamp keeps the nearest point on the edge itself, and the minimum divisor covers
            // two equal vertices.
            float t = std::clamp(Vec2::dot(w, e) / std::max(e.sqrLength(), 1e-6f), 0.0f, 1.0f);
            best = std::min(best, (w - e * t).sqrLength());
            // Each edge crossed to the right of p toggles inside. The first test also ensures e.y
            // is not zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * e.x / e.y) inside = !inside;
        }
        float d = std::sqrt(best);
        return inside ? -d : d;
    }
    void buildPolygon() {
        auto ring = [&](int n, float startDeg, auto radiusOf) {
            for (int i = 0; i < n; ++i) {
                float a = (startDeg + 360.0f * static_cast<float>(i) / static_cast<float>(n)) * mathf::kDeg2Rad;
                float r = radiusOf(i);
                poly_.push_back({std::cos(a) * hx_ * r, std::sin(a) * hy_ * r});
            }
        };
        switch (look_.shape) {
            case SpriteShape::Hexagon: ring(6, 90, [](int) { return 1.0f; }); break;
            case SpriteShape::Diamond: ring(4, 90, [](int) { return 1.0f; }); break;
            case SpriteShape::Triangle:
                poly_ = {{0, hy_}, {-hx_, -hy_}, {hx_, -hy_}};
                break;
            case SpriteShape::Star: {
                float inner = look_.innerRatio;
                // Even vertices are tips and odd ones are notches, so 5 points make 10 vertices,
                // the first at the top.
                ring(look_.points * 2, 90, [inner](int i) { return i % 2 == 0 ? 1.0f : inner; });
                break;
            }
            default: break;
        }
    }

    const SpriteLook& look_;
    float hx_, hy_;
    std::vector<Vec2> poly_;
};

// Gives a soft edge one pixel wide: 1 at distance -0.5, 0.5 on the edge and 0 at 0.5.
float coverage(float distance) { return mathf::clamp01(0.5f - distance); }

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(mathf::clamp01(v) * 255.0f)); }

}  // namespace

RgbaImage rasterizeShape(const SpriteLook& look) {
    RgbaImage img;
    img.width = look.width;
    img.height = look.height;
    img.pixels.assign(static_cast<std::size_t>(img.width) * img.height * 4, 0);
    ShapeDistance distance(look);
    const float hx = static_cast<float>(look.width) * 0.5f, hy = static_cast<float>(look.height) * 0.5f;
    const float glossR = std::min(hx, hy) * 0.42f;
    // On a 100 by 100 shape the highlight has radius 21 and sits at (-16, 19), up and to the left.
    const Vec2 glossAt{-hx * 0.32f, hy * 0.38f};
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            // Samples the pixel's centre and flips y, as row 0 is the top of the image.
            Vec2 p{static_cast<float>(x) + 0.5f - hx, hy - (static_cast<float>(y) + 0.5f)};
            float d = distance(p);
            float shapeCover = coverage(d);
            if (shapeCover <= 0) continue;
            // Adding the width moves the fill's edge inwards: with an outline of 2, a pixel at
            // distance -2 is half fill, half outline.
            float fillCover = look.outlineWidth > 0 ? coverage(d + look.outlineWidth) : 1.0f;
            Color c = look.outlineWidth > 0 ? Color::lerp(look.outline, look.fill, fillCover) : look.fill;
            if (look.gloss) {
                float g = 1.0f - Vec2::distance(p, glossAt) / glossR;
                // Squaring g fades the highlight softly, and fillCover keeps it off the outline.
                if (g > 0) c = Color::lerp(c, {1, 1, 1, c.a}, 0.55f * g * g * fillCover);
            }
            std::uint8_t* px = &img.pixels[(static_cast<std::size_t>(y) * img.width + x) * 4];
            px[0] = toByte(c.r), px[1] = toByte(c.g), px[2] = toByte(c.b), px[3] = toByte(c.a * shapeCover);
        }
    }
    return img;
}

}  // namespace wex
