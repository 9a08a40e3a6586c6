/*
 * Renders small scenes to a surface without a window and checks the pixels, the PNG files saved
 * from them and the log. A test places sprites in the fixture's world with put and then calls
 * shoot, which clears to black and draws the world through a fixed camera. The SpriteSource is
 * passed in by the test, so successive shots can share one. World y counts up while surface rows
 * count down.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <string>

#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/sdl_session.h"
#include "platform/sdl/dummy_drivers.h"

using namespace wex;
using namespace wex::sdl;
namespace fs = std::filesystem;

namespace {

class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / (std::string("wex_offscreen_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    SpriteSource source() {
        // The source gets dir as well as this manifest, so a test that wants a PNG to replace a
        // look writes the file before calling source.
        return SpriteSource(dir.string(), SpriteManifest::parse(R"({"sprites": {
            "Red": {"shape": "rect", "fill": "#ff0000"},
            "Blue": {"shape": "circle", "fill": "#0000ff"},
            "White": {"shape": "rect", "fill": "#ffffff"},
            "Override": {"shape": "rect", "fill": "#ff0000"}}})"));
    }
    SpriteRenderer& put(const char* sprite, Vec2 at, float size, int order = 0) {
        // The object is named after its sprite, so world.find can fetch it by that name later.
        GameObject* go = world.createObject(sprite);
        go->transform().setPosition(at);
        auto& r = go->AddComponent<SpriteRenderer>();
        r.setSprite(sprite);
        r.setSize({size, size});
        r.setSortingOrder(order);
        return r;
    }
    SurfacePtr shoot(SpriteSource& src) {
        return renderOffscreen(screen, src, std::nullopt, [&](BoardRenderer& b, ScreenSize s) {
            // Opaque black makes an untouched pixel read 0, 0, 0, which the tests take to mean
            // that nothing was drawn there.
            b.clear({0, 0, 0, 1});
            b.drawSprites(world, camera, s);
        });
    }
    static void expectColor(SDL_Surface* s, int x, int y, Uint8 r, Uint8 g, Uint8 b) {
        SDL_Color c = pixelAt(s, x, y);
        EXPECT_EQ(c.r, r) << "at " << x << "," << y;
        EXPECT_EQ(c.g, g) << "at " << x << "," << y;
        EXPECT_EQ(c.b, b) << "at " << x << "," << y;
    }

    SdlSession session{SdlSession::Video::None};
    World world;
    fs::path dir;
    ScreenSize screen{200, 200};
    // World (x, y) lands at (100 + 50x, 100 + 50y) counted from the bottom: (1.5, 1.5) gives (175,
    // 175), which is row 25 from the top.
    CameraView camera{{50, 0, 0, 50, 100, 100}, 50};  // 50 pixels per unit, origin in the middle
};

TEST_F(OffscreenTest, SmallSceneHasTheExpectedPixels) {
    SpriteSource src = source();
    put("Red", {0, 0}, 1);                      // 50 x 50 around the centre
    put("Blue", {0, 0}, 0.5f, 1);               // on top: sorting order 1
    put("White", {1.5f, 1.5f}, 0.4f).setColor({0, 1, 0, 1});  // tinted green, upper right
    SurfacePtr shot = shoot(src);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->w, 200);
    expectColor(shot.get(), 100, 100, 0, 0, 255);  // blue circle over the red square
    // The red square spans 75 to 125 and the circle's radius is 12.5 pixels, so x = 80 is red and
    // x = 130 is background.
    expectColor(shot.get(), 80, 100, 255, 0, 0);   // red square around it
    expectColor(shot.get(), 100, 120, 255, 0, 0);
    expectColor(shot.get(), 130, 100, 0, 0, 0);    // outside the square
    expectColor(shot.get(), 175, 25, 0, 255, 0);   // y up: world +y is near the top row
    expectColor(shot.get(), 175, 175, 0, 0, 0);
}

TEST_F(OffscreenTest, PngRoundTripAndBlankCheck) {
    SpriteSource src = source();
    put("Red", {0, 0}, 1);
    SurfacePtr shot = shoot(src);
    std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(savePng(shot.get(), path));
    PngSummary sum = inspectPng(path);
    EXPECT_TRUE(sum.readable);
    EXPECT_EQ(sum.width, 200);
    EXPECT_EQ(sum.height, 200);
    EXPECT_FALSE(sum.blank());

    world.destroy(world.find("Red"));
    // The removal has to be complete before the next shot, which must show the cleared background
    // alone.
    world.flushDestroyed();
    std::string blankPath = (dir / "blank.png").string();
    ASSERT_TRUE(savePng(shoot(src).get(), blankPath));
    // One colour all over counts as blank although the file is valid; a file that does not exist
    // is reported through readable instead.
    EXPECT_TRUE(inspectPng(blankPath).blank());
    EXPECT_FALSE(inspectPng((dir / "none.png").string()).readable);
}

TEST_F(OffscreenTest, PngOverrideIsDrawnInPlaceOfTheManifestLook) {
    // The manifest says red for this name, so a green centre can come only from the file. The 10 x
    // 10 picture is stretched over the sprite's 50 x 50 pixels.
    SurfacePtr green(SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(green.get(), nullptr, SDL_MapRGBA(green->format, 0, 255, 0, 255));
    ASSERT_TRUE(savePng(green.get(), (dir / "Override.png").string()));
    SpriteSource src = source();
    put("Override", {0, 0}, 1);
    SurfacePtr shot = shoot(src);
    expectColor(shot.get(), 100, 100, 0, 255, 0);
}

TEST_F(OffscreenTest, MissingSpriteDrawsNothingAndLogsOnceAcrossFrames) {
    SpriteSource src = source();
    put("Nope", {0, 0}, 1);
    log::Capture capture;
    SurfacePtr first = shoot(src);
    // Both shots go through the same src, as successive frames would.
    SurfacePtr second = shoot(src);
    expectColor(second.get(), 100, 100, 0, 0, 0);
    int mentions = 0;
    // The comparison yields 0 or 1, so this counts the log lines that hold the name in quotes.
    for (auto& l : capture.lines()) mentions += l.text.find("\"Nope\"") != std::string::npos;
    EXPECT_EQ(mentions, 1);
}

TEST_F(OffscreenTest, SameSceneGivesIdenticalPixelsEveryTime) {
    SpriteSource src = source();
    // Partial alpha, positions off the pixel grid and a turned square bring in blending and edge
    // sampling, where differences between two runs would show.
    put("Blue", {0.3f, -0.2f}, 1.3f).setColor({1, 1, 1, 0.5f});
    put("Red", {-0.5f, 0.4f}, 0.7f, 2).gameObject().transform().setLocalRotation(33);
    SurfacePtr a = shoot(src), b = shoot(src);
    // Equal pitch comes first because the comparison reads pitch * height bytes from both buffers.
    ASSERT_EQ(a->pitch, b->pitch);
    EXPECT_EQ(std::memcmp(a->pixels, b->pixels, static_cast<std::size_t>(a->pitch) * a->h), 0);
}

TEST_F(OffscreenTest, PixelsDoNotDependOnAVideoDriver) {
    SpriteSource src = source();
    put("Blue", {0.2f, 0.1f}, 1.1f).setColor({1, 1, 1, 0.7f});
    put("Red", {-0.4f, -0.3f}, 0.6f, 1).gameObject().transform().setLocalRotation(-20);
    SurfacePtr without = shoot(src);
    test::useDummySdlDrivers();
    // The first shot was taken under a Video::None session; for the second the video subsystem is
    // running. The quit after it pairs with this call.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SurfacePtr with = shoot(src);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    EXPECT_EQ(std::memcmp(without->pixels, with->pixels, static_cast<std::size_t>(with->pitch) * with->h), 0);
}

}  // namespace
