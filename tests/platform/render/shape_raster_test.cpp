#include <gtest/gtest.h>

#include "platform/render/shape_raster.h"

using namespace wex;

namespace {

SpriteLook look(SpriteShape shape, int w = 64, int h = 64) {
    SpriteLook l;
    l.shape = shape;
    l.fill = {1, 0, 0, 1};
    l.width = w;
    l.height = h;
    return l;
}

TEST(ShapeRaster, CircleIsFilledInsideAndClearOutside) {
    RgbaImage img = rasterizeShape(look(SpriteShape::Circle));
    ASSERT_EQ(img.width, 64);
    ASSERT_EQ(img.pixels.size(), 64u * 64 * 4);
    auto c = img.at(32, 32);
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.a, 255);
    EXPECT_EQ(img.at(0, 0).a, 0);    // corner lies outside the circle
    EXPECT_EQ(img.at(63, 63).a, 0);
    EXPECT_EQ(img.at(32, 1).a, 255); // top of the circle, just inside
    // The edge is anti-aliased: some pixel on the rim is partly covered.
    bool partial = false;
    for (int x = 0; x < 64; ++x) {
        auto a = img.at(x, 10).a;
        partial |= a > 0 && a < 255;
    }
    EXPECT_TRUE(partial);
}

TEST(ShapeRaster, OutlineSitsInsideTheEdge) {
    SpriteLook l = look(SpriteShape::Rect);
    l.outline = {0, 0, 1, 1};
    l.outlineWidth = 6;
    RgbaImage img = rasterizeShape(l);
    EXPECT_EQ(img.at(2, 32).b, 255);   // in the outline band
    EXPECT_EQ(img.at(2, 32).r, 0);
    EXPECT_EQ(img.at(32, 32).r, 255);  // fill
    EXPECT_EQ(img.at(0, 0).a, 255);    // a plain rectangle covers its corners
}

TEST(ShapeRaster, PolygonsAndRoundedCorners) {
    RgbaImage rounded = rasterizeShape([] {
        SpriteLook l = look(SpriteShape::RoundedRect);
        l.cornerRadius = 20;
        return l;
    }());
    EXPECT_EQ(rounded.at(1, 1).a, 0);
    EXPECT_EQ(rounded.at(32, 1).a, 255);

    RgbaImage diamond = rasterizeShape(look(SpriteShape::Diamond));
    EXPECT_EQ(diamond.at(32, 32).a, 255);
    EXPECT_EQ(diamond.at(4, 4).a, 0);
    EXPECT_EQ(diamond.at(32, 2).a, 255);  // top point

    RgbaImage star = rasterizeShape(look(SpriteShape::Star, 100, 100));
    EXPECT_EQ(star.at(50, 50).a, 255);
    EXPECT_EQ(star.at(50, 2).a, 255);  // the top point
    // Between the two upper points (36° off the top, near the outer radius) there is no fill.
    EXPECT_EQ(star.at(50 + 26, 50 - 36).a, 0);

    RgbaImage tri = rasterizeShape(look(SpriteShape::Triangle));
    EXPECT_EQ(tri.at(32, 60).a, 255);  // wide at the bottom
    EXPECT_EQ(tri.at(4, 6).a, 0);      // narrow at the top
}

}  // namespace
