#pragma once
// The sprite manifest gives every named sprite a drawn look, since the game ships without art.
// A PNG with the same name under the sprites folder replaces the drawn look (see sprite_source.h).
//
// File format (assets/sprites/manifest.json, documented in assets/sprites/README.md):
//   { "pixelsPerUnit": 100,
//     "sprites": { "BallSprite/ColorBall_Red": { "shape": "circle", "fill": "#e53935", ... }, ... } }
// Unknown keys are errors, so a misspelt field never silently falls back to a default.
#include <map>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace wex {

enum class SpriteShape { Circle, Rect, RoundedRect, Capsule, Hexagon, Diamond, Triangle, Star };

struct SpriteLook {
    SpriteShape shape = SpriteShape::Circle;
    Color fill = Color::white();
    Color outline = Color::clear();
    float outlineWidth = 0;    // pixels, inside the shape
    int width = 100;           // native size in pixels
    int height = 100;
    float cornerRadius = 16;   // pixels, rounded rectangles only
    int points = 5;            // star points
    float innerRatio = 0.5f;   // star: inner radius / outer radius
    bool gloss = false;        // a soft highlight in the upper left, for balls and buttons
    std::string label;         // UTF-8, drawn centred
    Color labelColor = Color::white();
    float labelSize = 0;       // pixels; 0 = 45 % of the smaller side
};

class SpriteManifest {
public:
    // Parses manifest text; `source` names the file in error messages. Throws GameError.
    static SpriteManifest parse(std::string_view json, std::string_view source = "manifest");
    // Reads and parses a file. Throws GameError when it is missing or malformed.
    static SpriteManifest load(const std::string& path);

    const SpriteLook* find(std::string_view name) const;
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const std::map<std::string, SpriteLook, std::less<>>& sprites() const { return sprites_; }

private:
    float pixelsPerUnit_ = 100;
    std::map<std::string, SpriteLook, std::less<>> sprites_;
};

// "#rrggbb" or "#rrggbbaa"; false when malformed.
bool parseHexColor(std::string_view text, Color& out);
const char* shapeName(SpriteShape shape);

}  // namespace wex
