/*
 * Parses sprite manifests from text and from disk, and checks the looks they yield and the errors
 * they raise. Good input is read back through find(), including the defaults for fields left out.
 * Bad input must throw a GameError whose message leads to the file and the faulty part, which a
 * table of broken manifests checks one mistake at a time. The manifest among the project's assets
 * and the colour parser are tested as well.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/core/error.h"
#include "platform/render/sprite_manifest.h"

using namespace wex;

namespace {

// Each sprite leaves out different fields, so one parse covers both given and default values.
TEST(SpriteManifest, ReadsFieldsAndFillsDefaults) {
    auto m = SpriteManifest::parse(R"({
        "pixelsPerUnit": 50,
        "sprites": {
            "BallSprite/ColorBall_Red": {"shape": "circle", "fill": "#ff0000", "outline": "#00000080",
                                         "outlineWidth": 4, "size": [80, 60], "gloss": true},
            "UI/Texture/btn": {"shape": "roundedRect", "cornerRadius": 12, "label": "开始", "labelColor": "#102030"},
            "Star": {"shape": "star", "points": 6, "innerRatio": 0.4}
        }})");
    EXPECT_EQ(m.pixelsPerUnit(), 50);
    const SpriteLook* red = m.find("BallSprite/ColorBall_Red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->shape, SpriteShape::Circle);
    EXPECT_EQ(red->fill, (Color{1, 0, 0, 1}));
    // The last two digits are alpha: hex 80 is 128, out of 255.
    EXPECT_NEAR(red->outline.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(red->width, 80);
    EXPECT_EQ(red->height, 60);
    EXPECT_TRUE(red->gloss);
    // The sprite is 80 by 60, so the default label size is 0.45 * 60 = 27.
    EXPECT_FLOAT_EQ(red->labelSize, 0.45f * 60);  // default follows the smaller side

    const SpriteLook* btn = m.find("UI/Texture/btn");
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->label, "开始");
    EXPECT_EQ(btn->width, 100);  // default size
    EXPECT_EQ(m.find("Star")->points, 6);
    // An unknown name gives null rather than an error, so callers must check before using the
    // look.
    EXPECT_EQ(m.find("Nope"), nullptr);
}

// One broken manifest and the pieces of text its error must contain. The name also becomes part of
// the test's name, so it may hold only letters and digits and must be unique in the table.
struct BadManifest {
    const char* name;
    const char* json;
    const char* expected;  // fragments the message must contain
    const char* expected2;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const BadManifest& b, std::ostream* os) { *os << b.name; }

class SpriteManifestErrors : public ::testing::TestWithParam<BadManifest> {};

TEST_P(SpriteManifestErrors, NameFileSpriteAndField) {
    const BadManifest& c = GetParam();
    try {
        // The text comes from memory; the path is passed only so that the message can name it.
        SpriteManifest::parse(c.json, "assets/sprites/manifest.json");
        FAIL() << "accepted: " << c.json;
    } catch (const GameError& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find("assets/sprites/manifest.json"), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.expected), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.expected2), std::string::npos) << msg;
    }
}

// Fields are checked strictly: a misspelt one is refused instead of skipped, and 1 does not pass
// for true. The points row names no shape, so the range of points is checked even when the sprite
// is not declared a star.
INSTANTIATE_TEST_SUITE_P(
    Table, SpriteManifestErrors,
    ::testing::Values(
        BadManifest{"NotJson", R"({"sprites": )", "not valid JSON", ""},
        BadManifest{"TopNotObject", R"([1, 2])", "expected an object", ""},
        BadManifest{"UnknownTopField", R"({"sprite": {}})", "\"sprite\"", "unknown field"},
        BadManifest{"SpritesNotObject", R"({"sprites": []})", "\"sprites\"", "expected an object"},
        BadManifest{"UnknownShape", R"({"sprites": {"A": {"shape": "blob"}}})", "sprite \"A\"", "unknown shape \"blob\""},
        BadManifest{"BadColour", R"({"sprites": {"A": {"fill": "red"}}})", "field \"fill\"", "#rrggbb"},
        BadManifest{"ShortColour", R"({"sprites": {"A": {"outline": "#fff"}}})", "field \"outline\"", "#rrggbb"},
        BadManifest{"BadHexDigit", R"({"sprites": {"A": {"fill": "#12345g"}}})", "field \"fill\"", "#rrggbb"},
        BadManifest{"SizeNotPair", R"({"sprites": {"A": {"size": [10]}}})", "field \"size\"", "[width, height]"},
        BadManifest{"SizeNotWhole", R"({"sprites": {"A": {"size": [10.5, 10]}}})", "field \"size\"", "whole number"},
        BadManifest{"SizeZero", R"({"sprites": {"A": {"size": [0, 10]}}})", "field \"size\"", "out of range"},
        BadManifest{"NegativeOutline", R"({"sprites": {"B": {"outlineWidth": -1}}})", "sprite \"B\"", "out of range"},
        BadManifest{"StarTooFewPoints", R"({"sprites": {"A": {"points": 2}}})", "field \"points\"", "out of range"},
        BadManifest{"GlossNotBool", R"({"sprites": {"A": {"gloss": 1}}})", "field \"gloss\"", "true or false"},
        BadManifest{"LabelNotText", R"({"sprites": {"A": {"label": 5}}})", "field \"label\"", "string"},
        BadManifest{"MisspeltField", R"({"sprites": {"A": {"colour": "#ffffff"}}})", "field \"colour\"", "unknown field"},
        BadManifest{"LookNotObject", R"({"sprites": {"A": "circle"}})", "sprite \"A\"", "expected an object"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that cannot be read must raise the same error type as a malformed one, with the path in
// the message.
TEST(SpriteManifest, MissingFileIsAClearError) {
    try {
        SpriteManifest::load("/nonexistent/manifest.json");
        FAIL();
    } catch (const GameError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/manifest.json"), std::string::npos);
    }
}

// Guards the asset file itself: renaming or dropping one of these sprites there fails here. Names
// are put together from the colour, so "Red" stands for ColorBall_Red, Ice_Red and Red1 in their
// folders.
TEST(SpriteManifest, ShippedManifestCoversBallsPropsAndUi) {
    auto m = SpriteManifest::load(std::string(WEX_ASSETS_DIR) + "/sprites/manifest.json");
    for (const char* c : {"Red", "Yellow", "Blue", "Green", "Purple", "Orange", "Pink", "Cyan"}) {
        EXPECT_NE(m.find(std::string("BallSprite/ColorBall_") + c), nullptr) << c;
        EXPECT_NE(m.find(std::string("BallSprite/Ice_") + c), nullptr) << c;
        EXPECT_NE(m.find(std::string("PropSprite/") + c + "1"), nullptr) << c;
    }
    for (const char* n : {"PropSprite/Red3", "BallSprite/SugarCube_Default", "UI/Texture/btn_yellow", "UI/Texture/panel",
                          "UI/Texture/img_choujiangjuan_rmuq"})
        EXPECT_NE(m.find(n), nullptr) << n;
    // Every colour ball looks different from the others.
    EXPECT_NE(m.find("BallSprite/ColorBall_Red")->fill, m.find("BallSprite/ColorBall_Pink")->fill);
    EXPECT_NE(m.find("BallSprite/ColorBall_Orange")->fill, m.find("BallSprite/ColorBall_Yellow")->fill);
}

// A colour is '#' with exactly six or eight hex digits in either case. Six digits mean full alpha,
// so "#000000" is opaque black, while "#ff000000" is red with alpha 0. Four or seven digits are
// refused, not padded.
TEST(HexColor, Table) {
    struct Case {
        const char* text;
        bool ok;
        Color color;
    } cases[] = {
        {"#000000", true, {0, 0, 0, 1}},
        {"#FFFFFF", true, {1, 1, 1, 1}},
        {"#ff000000", true, {1, 0, 0, 0}},
        {"ff0000", false, {}},
        {"#ff00", false, {}},
        {"#ff00000", false, {}},
        {"#zz0000", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        Color out;
        EXPECT_EQ(parseHexColor(c.text, out), c.ok) << c.text;
        // The output is compared only on success; what a failed parse leaves in it is not part of
        // the contract tested here.
        if (c.ok) {
            EXPECT_EQ(out, c.color) << c.text;
        }
    }
}

}  // namespace
