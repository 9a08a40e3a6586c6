/*
 * Checks how a sprite name is resolved: a PNG on disk first, then a look drawn from the manifest,
 * otherwise missing. Fixture tests work in a temporary folder that SetUp fills and TearDown
 * removes, and make() builds a source over it with a two-entry manifest. The last test needs no
 * folder and runs the name check over a table.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/render/asset_name.h"
#include "platform/render/sprite_source.h"

using namespace wex;
namespace fs = std::filesystem;

namespace {

class SpriteSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name keeps the folders of different tests apart, so the TearDown of one cannot
        // delete files another is using.
        dir = fs::temp_directory_path() / ("wex_sprites_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "BallSprite");
        // The content is not a real image, so a Png answer here rests on the file being present,
        // not on decoding it.
        std::ofstream(dir / "BallSprite" / "ColorBall_Red.png") << "png";
        // Sits one level above BallSprite as a real target for the escaping names, so Missing
        // there cannot be put down to an absent file.
        std::ofstream(dir / "secret.png") << "png";
    }
    void TearDown() override { fs::remove_all(dir); }
    SpriteSource make() {
        return SpriteSource(dir.string(), SpriteManifest::parse(R"({"sprites": {
            "BallSprite/ColorBall_Red": {"fill": "#ff0000"},
            "BallSprite/ColorBall_Blue": {"fill": "#0000ff"}}})"));
    }
    fs::path dir;
};

TEST_F(SpriteSourceTest, PngWithTheSameNameWinsOverTheManifest) {
    SpriteSource src = make();
    auto red = src.find("BallSprite/ColorBall_Red");
    EXPECT_EQ(red.kind, SpriteSource::Kind::Png);
    EXPECT_EQ(fs::path(red.pngPath), dir / "BallSprite" / "ColorBall_Red.png");
    auto blue = src.find("BallSprite/ColorBall_Blue");
    EXPECT_EQ(blue.kind, SpriteSource::Kind::Drawn);
    ASSERT_NE(blue.look, nullptr);
    // The manifest's #0000ff has no alpha digits: ff becomes 1 and alpha comes out as 1.
    EXPECT_EQ(blue.look->fill, (Color{0, 0, 1, 1}));
}

TEST_F(SpriteSourceTest, MissingSpriteIsLoggedOncePerName) {
    SpriteSource src = make();
    log::Capture capture;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(src.find("BallSprite/Nope").kind, SpriteSource::Kind::Missing);
        EXPECT_EQ(src.find("PropSprite/Gone").kind, SpriteSource::Kind::Missing);
    }
    // Six lookups of two names leave two lines, in the order the names were first asked for.
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_NE(capture.lines()[0].text.find("BallSprite/Nope"), std::string::npos);
    EXPECT_EQ(capture.lines()[0].level, log::Level::Warning);
    EXPECT_NE(capture.lines()[1].text.find("PropSprite/Gone"), std::string::npos);
}

TEST_F(SpriteSourceTest, NamesThatLeaveTheFolderAreNeverTurnedIntoPaths) {
    SpriteSource src = make();
    log::Capture capture;
    EXPECT_EQ(src.find("BallSprite/../secret").kind, SpriteSource::Kind::Missing);
    // Joining an absolute path with the filesystem's / operator drops the folder on the left, so
    // without the name check this would reach the real secret.png.
    EXPECT_EQ(src.find((dir / "secret").string()).kind, SpriteSource::Kind::Missing);
}

TEST(AssetName, Table) {
    struct Case {
        const char* name;
        bool safe;
    } cases[] = {
        {"BallSprite/ColorBall_Red", true}, {"UI/Texture/Gem/img_baoshi_1", true}, {"弹出弹窗", true},
        {"", false}, {"/etc/passwd", false}, {"a/../b", false}, {"..", false}, {"./a", false},
        {"a//b", false}, {"a/", false}, {"a\\b", false}, {"a\nb", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isSafeAssetName(c.name), c.safe) << c.name;
}

}  // namespace
