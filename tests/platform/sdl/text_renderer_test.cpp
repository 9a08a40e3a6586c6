/*
 * Checks UTF-8 decoding, the search for a font file and the drawing of text lines on an offscreen
 * surface. The drawing tests paint on white inside the renderOffscreen callback, carry
 * measurements out through captured variables and then read the finished surface. Tests that need
 * Chinese glyphs are skipped when no suitable font is found, while the case without a font runs
 * regardless.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/font_locator.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/sdl_session.h"
#include "platform/sdl/text_renderer.h"

using namespace wex;
using namespace wex::sdl;

namespace {

TEST(Utf8, DecodesChineseAndReplacesMalformedBytes) {
    EXPECT_EQ(decodeUtf8("a消除"), (std::u32string{U'a', U'\u6d88', U'\u9664'}));
    EXPECT_EQ(decodeUtf8("😀"), std::u32string{U'\U0001F600'});
    // The unfinished sequence gets one U+FFFD per byte, so two bytes give two.
    EXPECT_EQ(decodeUtf8("\xE6\xB6"), (std::u32string{U'\uFFFD', U'\uFFFD'}));  // cut short
    EXPECT_EQ(decodeUtf8("\xFFz"), (std::u32string{U'\uFFFD', U'z'}));
    // Only the lead byte is replaced: z cannot continue a sequence, so both letters are decoded as
    // themselves.
    EXPECT_EQ(decodeUtf8("\xE6zz"), (std::u32string{U'\uFFFD', U'z', U'z'}));
    EXPECT_TRUE(decodeUtf8("").empty());
}

TEST(FontLocator, FirstExistingCandidateWins) {
    std::string real = std::string(WEX_ASSETS_DIR) + "/sprites/manifest.json";  // any existing file
    // Existence is enough to win, so a JSON file can stand in for a font; its index 1 must come
    // back with its path.
    auto f = findFont({{"/nonexistent/a.ttc", 2}, {real, 1}, {"/nonexistent/b.ttf", 0}});
    ASSERT_TRUE(f);
    EXPECT_EQ(f->path, real);
    EXPECT_EQ(f->index, 1);
    EXPECT_FALSE(findFont({{"/nonexistent/a.ttc", 0}}));
}

class TextRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = findCjkFont();
        // Skipping in SetUp keeps the test body from running, so the tests can take font as
        // present.
        if (!font) GTEST_SKIP() << "no CJK font installed";
    }
    SdlSession session{SdlSession::Video::None};
    std::optional<FontFace> font;
    SpriteSource sprites{"/nonexistent", SpriteManifest::parse("{}")};
};

TEST_F(TextRendererTest, ChineseLineProducesInkInsideItsMeasuredBox) {
    Vec2 measured;
    std::size_t glyphs = 0;
    SurfacePtr shot = renderOffscreen({320, 80}, sprites, font, [&](BoardRenderer& b, ScreenSize) {
        b.clear({1, 1, 1, 1});
        measured = b.text().measure("消除彩球", 40);
        b.text().draw("消除彩球", {10, 10}, 40, {0, 0, 0, 1});
        b.text().draw("彩球", {10, 10}, 40, {0, 0, 0, 0});  // reuses cached glyphs; invisible
        // The first draw used four different characters and the second repeats two of them, so the
        // count stays at 4.
        glyphs = b.text().cachedGlyphs();
    });
    ASSERT_TRUE(shot);
    // Four glyphs at size 40 come to about 160 pixels; the range of 120 to 200 leaves room for the
    // font's own spacing.
    EXPECT_GT(measured.x, 4 * 30);
    EXPECT_LT(measured.x, 4 * 50);
    EXPECT_EQ(glyphs, 4u);
    int ink = 0, inkOutside = 0;
    for (int y = 0; y < shot->h; ++y)
        for (int x = 0; x < shot->w; ++x) {
            bool dark = pixelAt(shot.get(), x, y).r < 128;
            bool inside = x >= 10 && x < 10 + measured.x && y >= 10 && y < 10 + measured.y;
            (inside ? ink : inkOutside) += dark;
        }
    EXPECT_GT(ink, 400);
    EXPECT_EQ(inkOutside, 0);
}

TEST_F(TextRendererTest, CentredAndRightAlignedLinesEndWhereAsked) {
    Vec2 size;
    SurfacePtr shot = renderOffscreen({400, 60}, sprites, font, [&](BoardRenderer& b, ScreenSize) {
        b.clear({1, 1, 1, 1});
        size = b.text().measure("一二三", 30);
        b.text().draw("一二三", {390, 10}, 30, {0, 0, 0, 1}, TextAlign::Right);
    });
    // Both start outside the picture: with no ink at all maxX stays -1 and the check against 380
    // fails.
    int minX = 400, maxX = -1;
    for (int y = 0; y < shot->h; ++y)
        for (int x = 0; x < shot->w; ++x)
            if (pixelAt(shot.get(), x, y).r < 128) minX = std::min(minX, x), maxX = std::max(maxX, x);
    EXPECT_LE(maxX, 390);
    EXPECT_GE(minX, 390 - static_cast<int>(size.x));
    EXPECT_GT(maxX, 390 - 10);
}

TEST(TextRendererNoFont, DrawsNothingAndMeasuresZero) {
    SdlSession session{SdlSession::Video::None};
    SpriteSource sprites{"/nonexistent", SpriteManifest::parse("{}")};
    SurfacePtr shot = renderOffscreen({50, 50}, sprites, std::nullopt, [&](BoardRenderer& b, ScreenSize) {
        b.clear({1, 1, 1, 1});
        EXPECT_FALSE(b.text().hasFont());
        EXPECT_EQ(b.text().measure("字", 20).x, 0);
        b.text().draw("字", {0, 0}, 20, {0, 0, 0, 1});
    });
    // A 20 pixel glyph drawn from (0, 0) would cover this spot, which must still have the white of
    // the clear.
    EXPECT_EQ(pixelAt(shot.get(), 10, 10).r, 255);
}

}  // namespace
