#pragma once
// Templates: object trees described in JSON files under the assets root, addressed by their path
// without extension ("Prefabs/UI/GamePanel" is <assets>/Prefabs/UI/GamePanel.json).
//
// A template file holds either one object (the template's root) or a scene, a list of roots:
//
//   { "name": "GamePanel", ... }              one root; instances are named "GamePanel(Clone)"
//   { "roots": [ { ... }, { ... } ] }          a scene; its roots keep their names
//
// An object:
//
//   {
//     "name":      "Ball",                     text; the root defaults to the file name
//     "active":    true,                       default true
//     "tag":       "Untagged",                 default "Untagged"
//     "layer":     0,                          integer, default 0
//     "dontDestroyOnLoad": false,              scene roots only: survive scene changes
//     "transform": {                           a plain object (default placement when left out)
//       "position": [x, y] | [x, y, z],        local, default [0, 0, 0]
//       "rotation": degrees,                   local z rotation, default 0
//       "scale":    s | [x, y] | [x, y, z]     local, default 1 (a pair keeps z at 1)
//     },
//     "rect": {                                or a UI rectangle (never both keys)
//       "anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y],   default [0.5, 0.5]
//       "size": [w, h],                        the size delta, default [100, 100]
//       "anchoredPosition": [x, y],            default [0, 0]
//       "rotation": degrees, "scale": ...      as for "transform"
//     },
//     "components": [
//       { "type": "Ball", "enabled": true, "fields": { "radius": 0.5, "sprite": "Body" } }
//     ],
//     "children": [ { ... } ]                  in sibling order
//   }
//
// Field values are read by the component's registered reader (component_registry.h), which names
// the types: numbers, booleans, texts, vectors as [x, y(, z)] or {"x":..,"y":..(,"z":..)}, colours
// as "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1, enumerations by name or number, arrays and
// nested objects. A reference to another object or component of the same instance is its slash
// path from the template root ("" or "." is the root itself; in a scene the path starts with the
// root's name), or null for none; it is resolved once the whole tree exists.
//
// Every mistake is an error naming the file, the object path and the key: an unknown key, a value
// of the wrong type, an unknown component type, a field the reader does not know, an unresolved
// reference. Unknown keys are errors rather than warnings on purpose: a misspelt field in authored
// data would otherwise leave a silent default that surfaces, if ever, as odd play much later.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"

namespace wex {

struct TemplateComponent {
    std::string type;
    bool enabled = true;
    nlohmann::json fields = nlohmann::json::object();
};

struct TemplatePlacement {
    Vec3 position{};
    float rotation = 0;
    Vec3 scale{1, 1, 1};
};

struct TemplateRect {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100, 100};
    Vec2 anchoredPosition{};
};

struct TemplateNode {
    std::string name;
    std::string path;  // from the template root, for messages: "Level1/AllBall"
    bool active = true;
    std::string tag = "Untagged";
    int layer = 0;
    bool dontDestroyOnLoad = false;
    bool isRect = false;
    TemplatePlacement placement;
    TemplateRect rect;  // meaningful when isRect
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;

    const TemplateNode* findChild(std::string_view childName) const;
    // Descendant by slash path ("" is this node).
    const TemplateNode* find(std::string_view slashPath) const;
    // The first component of the type, or nullptr.
    const TemplateComponent* component(std::string_view type) const;
};

// Deeper nesting than any template has; templates (levels too) are read recursively.
inline constexpr int kMaxTemplateDepth = 256;
// Far more objects than any template holds (the largest level has a few hundred); a file claiming
// more would only exhaust memory and the physics engine before it failed.
inline constexpr int kMaxTemplateObjects = 20000;

// A parsed template file; immutable once loaded and shared by every instance.
class Template {
public:
    // Parses `text` as the template `path` (used in messages as "<path>.json").
    static std::shared_ptr<const Template> parse(std::string path, std::string_view text);
    static std::shared_ptr<const Template> fromJson(std::string path, const nlohmann::json& doc);

    const std::string& path() const { return path_; }
    // The file name used in messages: the path with ".json".
    std::string fileName() const { return path_ + ".json"; }
    bool isScene() const { return scene_; }
    const std::vector<TemplateNode>& roots() const { return roots_; }
    // The one root of an object template; a GameError for a scene of several roots.
    const TemplateNode& root() const;
    // A node by slash path from the root (in a scene, starting with the root's name), or nullptr.
    const TemplateNode* find(std::string_view slashPath) const;

private:
    std::string path_;
    bool scene_ = false;
    std::vector<TemplateNode> roots_;
};

}  // namespace wex
