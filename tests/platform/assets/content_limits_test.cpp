// Content that would crash or exhaust the game is refused when it is loaded, with a message that
// names the file: pictures by their header before any decoding, JSON by its nesting depth.
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/image_limits.h"
#include "platform/assets/template.h"
#include "platform/core/error.h"
#include "platform/json/json_reader.h"
#include "platform/storage/temp_dir.h"

using namespace wex;

namespace {

// Big-endian, as PNG stores its integers: 13 gives the bytes 00 00 00 0D. The braces build the
// string from four separate chars, so zero bytes stay in it instead of ending it.
std::string be32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// A PNG's first 33 bytes: signature, then an IHDR chunk declaring w x h (CRC not checked here).
std::string pngHead(std::uint32_t w, std::uint32_t h) {
    // The two literals carry explicit lengths, since the tail of IHDR holds zero bytes at which a
    // plain C string would stop. The parts add up as 8 + 4 + 4 + 4 + 4 + 5 + 4 = 33; the 13 is the
    // length of the IHDR data, two sides of 4 bytes plus these 5.
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h) + std::string("\x08\x06\0\0\0", 5) +
           be32(0);
}

TEST(ImageHeader, SizeIsReadBeforeDecodingAndHugeOrBrokenFilesAreRefused) {
    test::TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        const char* said;
    };
    // The limit holds for each side and not for the area: 4096 x 4096 passes while 4097 x 1 is
    // refused. A zero side is refused too, and short.png has the right signature but no IHDR to
    // read.
    const Case cases[] = {
        {"small.png", pngHead(64, 32), true, ""},
        {"largest.png", pngHead(kMaxImageSide, kMaxImageSide), true, ""},
        {"huge.png", pngHead(60000, 60000), false, "declares 60000 x 60000"},
        {"wide.png", pngHead(kMaxImageSide + 1, 1), false, "at most 4096"},
        {"empty-side.png", pngHead(0, 10), false, "declares 0 x 10"},
        {"not-png.png", "GIF89a........................", false, "not a PNG"},
        {"short.png", std::string("\x89PNG\r\n\x1a\n", 8), false, "not a PNG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = dir.write(c.name, c.bytes);
        std::string error;
        auto size = checkImageHeader(file, error);
        EXPECT_EQ(size.has_value(), c.ok) << error;
        if (c.ok) {
            EXPECT_GT(size->width, 0);
        } else {
            EXPECT_NE(error.find(c.name), std::string::npos) << "the message names the file: " << error;
            EXPECT_NE(error.find(c.said), std::string::npos) << error;
        }
    }
    std::string error;
    EXPECT_EQ(checkImageHeader(dir.path() / "small.png", error)->height, 32);
    EXPECT_FALSE(checkImageHeader(dir.path() / "missing.png", error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

// nested(2) is "[[]]": valid JSON, so a refusal can come from its depth and not from its syntax.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonDepth, DeepNestingIsAnErrorNotAStackOverflow) {
    // kMaxDepth itself is still allowed and one more is refused. The 200,000 case lies far past
    // the limit, where the check has to stop the parser early rather than after descending.
    EXPECT_TRUE(json::parse(nested(json::kMaxDepth)).ok());
    for (int depth : {json::kMaxDepth + 1, 200'000}) {
        auto r = json::parse(nested(depth));
        ASSERT_FALSE(r.ok()) << depth;
        EXPECT_NE(r.error().message.find("nested deeper than"), std::string::npos) << r.error().message;
    }
}

TEST(JsonDepth, ADeepTemplateIsRefusedNamingItsFile) {
    const std::string deep = R"({"name":"Level9","fields":{"x":)" + nested(200'000) + "}}";
    try {
        Template::parse("Level/Level9", deep);
        FAIL() << "a 200,000-deep template was taken";
    } catch (const GameError& e) {
        EXPECT_NE(std::string(e.what()).find("Level/Level9.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("nested deeper than"), std::string::npos) << e.what();
    }
}

// Where the depth limit falls, whatever else the text holds: a root object, its "fields" object
// and k arrays put the innermost array inside k + 1 containers, and the limit is 256.
TEST(JsonDepth, TheTemplateDepthLimitFallsOnContainersOnly) {
    // With 254 arrays and inner "7" the number sits inside 254 + 2 = 256 containers, which is too
    // deep. With no inner, the innermost of the 254 arrays sits inside 255 and is allowed.
    const auto deepFields = [](int arrays, const std::string& inner = "") {
        return R"({"name":"Level9","fields":{"x":)" + std::string(arrays, '[') + inner + std::string(arrays, ']') + "}}";
    };
    // 300 is above the limit of 256, so brackets counted inside a string would be taken for excess
    // depth. The case with an escaped quote checks that the quote does not end the string early.
    const std::string brackets300(300, '[');
    struct Case {
        const char* what;
        std::string text;
        bool tooDeep;
    };
    const Case cases[] = {
        {"the deepest array inside 255 containers", deepFields(kMaxTemplateDepth - 2), false},
        {"the deepest array inside 256 containers", deepFields(kMaxTemplateDepth - 1), true},
        {"a value inside 256 containers", deepFields(kMaxTemplateDepth - 2, "7"), true},
        {"a string inside 256 containers", deepFields(kMaxTemplateDepth - 2, "\"s\""), true},
        {"brackets inside a string", deepFields(1, "\"" + brackets300 + "\""), false},
        {"brackets after an escaped quote", deepFields(1, "\"\\\"" + brackets300 + "\""), false},
        {"a value after a string that ends in an escaped backslash", deepFields(kMaxTemplateDepth - 2, "\"\\\\\",7"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A text that parses leaves "none", which lacks the depth phrase. Comparing on that phrase
        // alone keeps the cases about depth.
        std::string error = "none";
        try {
            Template::parse("Level/Level9", c.text);
        } catch (const GameError& e) {
            error = e.what();
        }
        EXPECT_EQ(error.find("nested deeper than 256 levels") != std::string::npos, c.tooDeep) << error;
    }
}

TEST(JsonDepth, MalformedTemplatesNameTheByteTheyBreakAt) {
    struct Case {
        std::string text;
        const char* said;
    };
    // Bytes count from 1. In the first text the brace is 1, "name" is 2 to 7, the colon 8 and
    // "Level9" 9 to 16, so the wrong bracket is 17. A trailing comma is itself the byte named, 42,
    // and a text that ends too soon after 15 bytes is reported at 16, one past its end.
    const Case cases[] = {
        {R"({"name":"Level9"]})", "at byte 17"},
        {R"(]{"name":"Level9"})", "at byte 1"},
        {R"({"name":"Level9","children":[{"name":"a"},]})", "at byte 42"},
        {R"({"name":"Level9)", "at byte 16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Template::parse("Level/Level9", c.text);
            FAIL() << "malformed JSON was taken";
        } catch (const GameError& e) {
            EXPECT_NE(std::string(e.what()).find("Level/Level9.json: malformed JSON"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
        }
    }
}

}  // namespace

namespace {

TEST(TemplateSize, AFileWithMoreObjectsThanAnyTemplateIsRefusedNamingItsFile) {
    // The root counts as an object as well: 19,999 children make 20,000 objects and pass, 20,000
    // children make 20,001 and are refused.
    auto withChildren = [](int n) {
        std::string t = R"({"name":"Level9","children":[)";
        // A comma goes before each child but the first, since a trailing one would be malformed
        // JSON.
        for (int i = 0; i < n; ++i) t += std::string(i ? "," : "") + R"({"name":"b)" + std::to_string(i) + R"("})";
        return t + "]}";
    };
    EXPECT_NO_THROW(Template::parse("Level/Level9", withChildren(kMaxTemplateObjects - 1)));
    try {
        Template::parse("Level/Level9", withChildren(kMaxTemplateObjects));
        FAIL() << "a template of more objects than the limit was taken";
    } catch (const GameError& e) {
        EXPECT_NE(std::string(e.what()).find("Level/Level9.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("more than 20000 objects"), std::string::npos) << e.what();
    }
}

}  // namespace
