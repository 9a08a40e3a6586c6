/*
 * Builds level documents as plain JSON, so a test can edit any value before asTemplate turns the
 * result into a template. validLevel assembles the tree with the help of colourEntry and
 * placedBall; settingOf and terrainOf hand back references into it, so edits through them change
 * the level itself. Tests also reach children by index, which makes the order Terrain, DefualGrid,
 * AllBall, CameraPoint, DownPoint part of what they rely on.
 */
#pragma once
// A small level that passes every check, for tests to break one rule at a time.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/assets/template.h"

namespace wex::testing {

inline nlohmann::json colourEntry(const char* colour, int weight) {
    return {{"ballType", "ColorBall"}, {"colorType", colour}, {"weights", weight}};
}

// At scale 0.5 the radius of 0.74 comes to 0.37, so a ball at y -4.6 reaches down to -4.97, just
// above the floor at -5.
inline nlohmann::json placedBall(const char* name, const char* colour, float x, float y) {
    return {{"name", name},
            {"tag", "Ball"},
            {"layer", 8},
            {"transform", {{"position", {x, y}}, {"scale", 0.5}}},
            {"components",
             {{{"type", "ColorBall"}, {"fields", {{"ballType", "ColorBall"}, {"sort", colour}}}},
              {{"type", "CircleCollider2D"}, {"fields", {{"radius", 0.74}}}},
              {{"type", "Rigidbody2D"}, {"fields", nlohmann::json::object()}}}}};
}

// A U-shaped board 6 wide with walls up to y 6 and a drop area 4 x 1 centred at (0, 4).
inline nlohmann::json validLevel(const std::string& name = "Level9") {
    using nlohmann::json;
    json setting = {
        {"downRangs", {{{"minRang", 0}, {"maxRang", 10}, {"batch", 3}, {"downInterval", 0.1}},
                       {{"minRang", 10}, {"maxRang", 100}, {"batch", 5}, {"downInterval", 0.1}}}},
        {"fallAllBall", 40},
        {"downPos", {{{"nowPos", {"DownPoint/DownLine"}}}}},
        {"RemainingSteps", 20},
        {"cc", {{{"ballType", "ColorBall"}, {"colorType", "Red"}, {"num", 12}}}},
        {"ballWeights", {colourEntry("Red", 10), colourEntry("Blue", 10), colourEntry("Green", 10)}},
    };
    json dx = {{"name", "DX"},
               {"layer", 9},
               {"components",
                {{{"type", "EdgeCollider2D"},
                  {"fields", {{"points", {{-3, 6}, {-3, -5}, {3, -5}, {3, 6}}}}}}}}};
    return {{"name", name},
            {"components", {{{"type", "LevelSetting"}, {"fields", setting}}}},
            {"children",
             {{{"name", "Terrain"}, {"children", {dx}}},
              {{"name", "DefualGrid"}, {"children", {{{"name", "Tilemap"}}}}},
              {{"name", "AllBall"}, {"children", {placedBall("Ball0", "Red", 0, -4.6f)}}},
              {{"name", "CameraPoint"}, {"children", {{{"name", "Stage0"}}}}},
              {{"name", "DownPoint"},
               {"transform", {{"position", {0, 4}}}},
               {"children",
                {{{"name", "DownLine"},
                  {"components", {{{"type", "SpriteRenderer"}, {"fields", {{"size", {4, 1}}}}}}}}}}}}}};
}

inline nlohmann::json& settingOf(nlohmann::json& level) { return level["components"][0]["fields"]; }
// Needs Terrain as first child and DX as its first child. Appending to the level's children may
// move that array and leave an earlier reference dangling.
inline nlohmann::json& terrainOf(nlohmann::json& level) { return level["children"][0]["children"][0]; }

// The name has to match the one given to validLevel, since the validator reports a root named
// unlike its file.
inline std::shared_ptr<const Template> asTemplate(const nlohmann::json& level, const std::string& name = "Level9") {
    return Template::fromJson("Level/" + name, level);
}

}  // namespace wex::testing
