/*
 * Turns manifest JSON into a table of sprite looks and rejects keys it does not know. load reads a
 * file into memory and hands the text to parse, which walks the top-level keys and passes each
 * sprite entry to readLook. Values go through a FieldReader, whose methods return a checked,
 * converted value or throw a GameError that says where the trouble is. A caller therefore gets a
 * whole manifest or an exception, not a partly filled one.
 */
#include "platform/render/sprite_manifest.h"

#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/core/error.h"

namespace wex {
namespace {

using Json = nlohmann::json;

// Read in both directions: FieldReader::shape goes from name to value, shapeName from value to
// name. A shape left out of this table cannot be used in a manifest.
constexpr std::array<std::pair<SpriteShape, const char*>, 8> kShapes{{
    {SpriteShape::Circle, "circle"},
    {SpriteShape::Rect, "rect"},
    {SpriteShape::RoundedRect, "roundedRect"},
    {SpriteShape::Capsule, "capsule"},
    {SpriteShape::Hexagon, "hexagon"},
    {SpriteShape::Diamond, "diamond"},
    {SpriteShape::Triangle, "triangle"},
    {SpriteShape::Star, "star"},
}};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Names the place of an error: file, sprite and field.
class FieldReader {
public:
    // Keeps views, not copies, so both strings must outlive the reader.
    FieldReader(std::string_view source, std::string_view sprite) : source_(source), sprite_(sprite) {}

    // Always throws, so the checks below need no return after it. Empty parts are left out: source
    // "m" and field "sprites" with no sprite give: sprite manifest m: field "sprites": and then
    // the reason.
    [[noreturn]] void fail(std::string_view field, std::string_view what) const {
        std::string where = "sprite manifest " + std::string(source_);
        if (!sprite_.empty()) where += ": sprite \"" + std::string(sprite_) + "\"";
        if (!field.empty()) where += ": field \"" + std::string(field) + "\"";
        throw GameError(where + ": " + std::string(what));
    }
    float number(const Json& v, std::string_view field, float min, float max) const {
        if (!v.is_number()) fail(field, "expected a number");
        double d = v.get<double>();
        if (d < min || d > max) fail(field, "out of range");
        return static_cast<float>(d);
    }
    // The range is checked before narrowing: 4294967297 would become 1 in a 32-bit int and slip
    // through. A value written as 3.0 is a floating-point number to the JSON library and is
    // refused.
    int integer(const Json& v, std::string_view field, int min, int max) const {
        if (!v.is_number_integer()) fail(field, "expected a whole number");
        auto i = v.get<long long>();
        if (i < min || i > max) fail(field, "out of range");
        return static_cast<int>(i);
    }
    Color color(const Json& v, std::string_view field) const {
        Color c;
        if (!v.is_string() || !parseHexColor(v.get<std::string>(), c))
            fail(field, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return c;
    }
    std::string text(const Json& v, std::string_view field) const {
        if (!v.is_string()) fail(field, "expected a string");
        return v.get<std::string>();
    }
    bool flag(const Json& v, std::string_view field) const {
        if (!v.is_boolean()) fail(field, "expected true or false");
        return v.get<bool>();
    }
    SpriteShape shape(const Json& v) const {
        std::string name = text(v, "shape");
        for (auto& [shape, n] : kShapes)
            if (name == n) return shape;
        fail("shape", "unknown shape \"" + name + "\"");
    }

private:
    std::string_view source_;
    std::string_view sprite_;
};

SpriteLook readLook(const Json& j, const FieldReader& r) {
    if (!j.is_object()) r.fail("", "expected an object");
    SpriteLook look;
    bool labelSizeSet = false;
    for (auto& [key, v] : j.items()) {
        if (key == "shape") look.shape = r.shape(v);
        else if (key == "fill") look.fill = r.color(v, key);
        else if (key == "outline") look.outline = r.color(v, key);
        else if (key == "outlineWidth") look.outlineWidth = r.number(v, key, 0, 512);
        else if (key == "size") {
            if (!v.is_array() || v.size() != 2) r.fail(key, "expected [width, height]");
            look.width = r.integer(v[0], key, 1, 4096);
            look.height = r.integer(v[1], key, 1, 4096);
        } else if (key == "cornerRadius") look.cornerRadius = r.number(v, key, 0, 2048);
        else if (key == "points") look.points = r.integer(v, key, 3, 32);
        else if (key == "innerRatio") look.innerRatio = r.number(v, key, 0.05f, 1);
        else if (key == "gloss") look.gloss = r.flag(v, key);
        else if (key == "label") look.label = r.text(v, key);
        else if (key == "labelColor") look.labelColor = r.color(v, key);
        else if (key == "labelSize") look.labelSize = r.number(v, key, 1, 1024), labelSizeSet = true;
        else r.fail(key, "unknown field");
    }
    // Worked out after the loop because it needs the final size, whatever order the keys come in.
    // A 200 by 100 sprite gets 0.45 * 100 = 45 pixels.
    if (!labelSizeSet) look.labelSize = 0.45f * static_cast<float>(std::min(look.width, look.height));
    return look;
}

}  // namespace

// Writes out only once every digit pair has passed, so a failed call leaves it unchanged. The
// length test comes first, so t[0] is not read on empty text.
bool parseHexColor(std::string_view t, Color& out) {
    if ((t.size() != 7 && t.size() != 9) || t[0] != '#') return false;
    std::array<float, 4> ch{1, 1, 1, 1};
    // Seven characters give three pairs, so alpha keeps its 1; nine give four. For "#e53935" the
    // first pair is 14 * 16 + 5 = 229, about 0.898 red.
    for (std::size_t i = 0; i * 2 + 1 < t.size(); ++i) {
        int hi = hexDigit(t[1 + i * 2]), lo = hexDigit(t[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

const char* shapeName(SpriteShape shape) {
    for (auto& [s, n] : kShapes)
        if (s == shape) return n;
    return "?";
}

SpriteManifest SpriteManifest::parse(std::string_view text, std::string_view source) {
    FieldReader top(source, "");
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::parse_error& e) {
        top.fail("", std::string("not valid JSON: ") + e.what());
    }
    if (!j.is_object()) top.fail("", "expected an object at the top");
    SpriteManifest m;
    for (auto& [key, v] : j.items()) {
        if (key == "pixelsPerUnit") {
            m.pixelsPerUnit_ = top.number(v, key, 1, 10000);
        } else if (key == "sprites") {
            if (!v.is_object()) top.fail(key, "expected an object of sprite names");
            for (auto& [name, look] : v.items()) {
                if (name.empty()) top.fail(key, "empty sprite name");
                // The temporary FieldReader lives until emplace returns, so its views of source
                // and name stay valid throughout readLook.
                m.sprites_.emplace(name, readLook(look, FieldReader(source, name)));
            }
        } else if (key != "comment") {
            top.fail(key, "unknown field");
        }
    }
    return m;
}

// An empty file gets through here and is refused by parse as invalid JSON.
SpriteManifest SpriteManifest::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw GameError("sprite manifest " + path + ": cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    return parse(s.str(), path);
}

// The pointer leads into this manifest's own map, so it must not be used after the manifest is
// gone.
const SpriteLook* SpriteManifest::find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace wex
