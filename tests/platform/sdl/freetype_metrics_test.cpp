#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/sdl/font_faces.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/freetype_metrics.h"
#include "platform/sdl/sdl_session.h"
#include "platform/sdl/text_renderer.h"

using namespace wex;
using namespace wex::sdl;

namespace {

// Every code point the shipped templates and tables hold (their texts among them), plus ASCII.
std::set<char32_t> shippedCodePoints() {
    std::set<char32_t> cps;
    for (char32_t c = 0x20; c < 0x7f; ++c) cps.insert(c);
    for (const char* dir : {"Prefabs", "Scenes", "tables", "Pools"}) {
        const std::filesystem::path root = std::filesystem::path(WEX_ASSETS_DIR) / dir;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (char32_t c : decodeUtf8(bytes))
                if (c >= 0x20) cps.insert(c);
        }
    }
    return cps;
}

// A headless run lays text out with the FreeType figures, the window with SDL_ttf's: the two
// must agree to the pixel, or a headless run would lay out (and hit-test) another screen.
TEST(FreetypeMetrics, MatchSdlTtfForEveryShippedGlyphAtEverySize) {
    std::optional<FontFace> font = findCjkFont();
    if (!font) GTEST_SKIP() << "no CJK font installed";
    SdlSession session(SdlSession::Video::None);
    const FontMetrics ttf = fontMetricsFor(font);
    const FontMetrics ft = freetypeFontMetrics(font);
    const std::set<char32_t> cps = shippedCodePoints();
    ASSERT_GT(cps.size(), 500u) << "the shipped texts should hold hundreds of Chinese characters";
    int compared = 0;
    // Sizes as the templates give them (whole and fractional), clamped ends included.
    for (float size : {2.f, 4.f, 9.f, 12.f, 14.f, 17.5f, 20.f, 22.f, 24.f, 26.f, 28.f, 30.f, 32.f, 36.f, 40.f,
                       44.f, 48.f, 52.f, 56.f, 60.f, 64.f, 72.f, 80.f, 96.f, 120.f, 600.f}) {
        ASSERT_EQ(ft.lineHeight(size), ttf.lineHeight(size)) << "size " << size;
        for (bool bold : {false, true})
            for (char32_t c : cps) {
                ASSERT_EQ(ft.glyphWidth(c, size, bold), ttf.glyphWidth(c, size, bold))
                    << "U+" << std::hex << static_cast<unsigned>(c) << std::dec << " size " << size << " bold " << bold;
                ++compared;
            }
    }
    EXPECT_GT(compared, 20000);
}

TEST(FreetypeMetrics, FallsBackToFixedWidthWithoutAUsableFace) {
    const FontMetrics fixed = FontMetrics::fixedWidth();
    for (const std::optional<FontFace>& face :
         {std::optional<FontFace>{}, std::optional<FontFace>{FontFace{"/nonexistent/font.ttf", 0}},
          std::optional<FontFace>{FontFace{std::string(WEX_ASSETS_DIR) + "/sprites/manifest.json", 0}}}) {
        const FontMetrics m = freetypeFontMetrics(face);
        EXPECT_EQ(m.glyphWidth(U'消', 30, false), fixed.glyphWidth(U'消', 30, false));
        EXPECT_EQ(m.glyphWidth(U'a', 30, true), fixed.glyphWidth(U'a', 30, true));
        EXPECT_EQ(m.lineHeight(30), fixed.lineHeight(30));
    }
}

}  // namespace
