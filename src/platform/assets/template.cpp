/*
 * Turns JSON text into a tree of TemplateNode and finds nodes in it by slash path.
 * Template::parse() picks a parse with or without a depth callback, then passes the document to
 * fromJson(), which runs one NodeParser over every root. The parser checks structure and keys as
 * it descends and throws a GameError at the first problem, so a caller never gets a partly read
 * template. Component fields are kept as JSON and not interpreted here.
 */
#include "platform/assets/template.h"

#include <fmt/format.h>

#include <initializer_list>

#include "platform/core/error.h"

namespace wex {

namespace {

using nlohmann::json;

// Reads the structure of one file; every error names the file and the object path.
class NodeParser {
public:
    explicit NodeParser(std::string file) : file_(std::move(file)) {}

    [[noreturn]] void fail(const std::string& objectPath, std::string_view key, std::string_view what) const {
        throw GameError(fmt::format("{}: object \"{}\", key \"{}\": {}", file_, objectPath, key, what));
    }

    // Refuses a misspelled key instead of letting its default apply silently. `at` is the path of
    // the enclosing object, so an unknown key inside "rect" is reported under the node that holds
    // it.
    void onlyKeys(const json& obj, const std::string& at, std::initializer_list<std::string_view> known) const {
        for (auto& [key, value] : obj.items()) {
            bool ok = false;
            for (auto k : known) ok = ok || key == k;
            if (!ok) fail(at, key, "unknown key");
        }
    }

    float number(const json& v, const std::string& at, std::string_view key) const {
        if (!v.is_number()) fail(at, key, "expected a number");
        return v.get<float>();
    }

    Vec2 vec2(const json& v, const std::string& at, std::string_view key) const {
        if (!v.is_array() || v.size() != 2) fail(at, key, "expected [x, y]");
        return {number(v[0], at, key), number(v[1], at, key)};
    }

    // Two numbers leave z to the caller's default: [2, 3] becomes (2, 3, 0) as a position but (2,
    // 3, 1) as a scale.
    Vec3 vec3(const json& v, const std::string& at, std::string_view key, float defaultZ) const {
        if (!v.is_array() || v.size() < 2 || v.size() > 3) fail(at, key, "expected [x, y] or [x, y, z]");
        return {number(v[0], at, key), number(v[1], at, key), v.size() == 3 ? number(v[2], at, key) : defaultZ};
    }

    // A single number scales all three axes, so 2 gives (2, 2, 2), while [2, 2] gives (2, 2, 1).
    Vec3 scale(const json& v, const std::string& at) const {
        if (v.is_number()) {
            float s = v.get<float>();
            return {s, s, s};
        }
        return vec3(v, at, "scale", 1.0f);
    }

    // Shared by "transform" and "rect". An absent key keeps the value already in `out`; unknown
    // keys pass unnoticed here, so callers run onlyKeys() first with their own list.
    void placement(const json& t, const std::string& at, TemplatePlacement& out) const {
        if (t.contains("position")) out.position = vec3(t["position"], at, "position", 0.0f);
        if (t.contains("rotation")) out.rotation = number(t["rotation"], at, "rotation");
        if (t.contains("scale")) out.scale = scale(t["scale"], at);
    }

    void rect(const json& r, const std::string& at, TemplateNode& node) const {
        if (!r.is_object()) fail(at, "rect", "expected an object");
        onlyKeys(r, at, {"anchorMin", "anchorMax", "pivot", "size", "anchoredPosition", "rotation", "scale"});
        auto& d = node.rect;
        if (r.contains("anchorMin")) d.anchorMin = vec2(r["anchorMin"], at, "anchorMin");
        if (r.contains("anchorMax")) d.anchorMax = vec2(r["anchorMax"], at, "anchorMax");
        if (r.contains("pivot")) d.pivot = vec2(r["pivot"], at, "pivot");
        if (r.contains("size")) d.size = vec2(r["size"], at, "size");
        if (r.contains("anchoredPosition")) d.anchoredPosition = vec2(r["anchoredPosition"], at, "anchoredPosition");
        // Rotation and scale of a rect land in the same placement a transform fills; "position"
        // cannot reach it, because the key list above refuses it.
        placement(r, at, node.placement);
    }

    // Checks the component's shape only: the type is not looked up, so an unknown type name
    // passes. `index` serves the messages, as in "components[2].type".
    TemplateComponent component(const json& c, const std::string& at, size_t index) const {
        std::string key = fmt::format("components[{}]", index);
        if (!c.is_object()) fail(at, key, "expected an object");
        onlyKeys(c, at, {"type", "enabled", "fields"});
        TemplateComponent out;
        if (!c.contains("type") || !c["type"].is_string()) fail(at, key + ".type", "expected the component's type name");
        out.type = c["type"].get<std::string>();
        if (c.contains("enabled")) {
            if (!c["enabled"].is_boolean()) fail(at, key + ".enabled", "expected true or false");
            out.enabled = c["enabled"].get<bool>();
        }
        if (c.contains("fields")) {
            if (!c["fields"].is_object()) fail(at, key + ".fields", "expected an object");
            out.fields = c["fields"];
        }
        return out;
    }

    // Reads one object, then its children by recursion. An empty `parentPath` marks a root, the
    // one case where `defaultName` may stand in for a missing name.
    TemplateNode node(const json& j, const std::string& parentPath, const std::string& defaultName) const {
        // Errors raised before the name is known need some path: a child of "GamePanel" is
        // reported as "GamePanel/?".
        std::string guess = parentPath.empty() ? defaultName : parentPath + "/?";
        if (!j.is_object()) fail(guess, "", "expected an object");
        // Counted before the children are read, so an oversized template stops early. Exactly
        // kMaxTemplateObjects objects still pass.
        if (++objects_ > kMaxTemplateObjects)
            fail(guess, "", fmt::format("more than {} objects in one template", kMaxTemplateObjects));
        TemplateNode n;
        if (j.contains("name")) {
            if (!j["name"].is_string()) fail(guess, "name", "expected a text");
            n.name = j["name"].get<std::string>();
        } else if (!parentPath.empty()) {
            fail(guess, "name", "a child needs a name");
        } else {
            n.name = defaultName;
        }
        // Must be set before the children are read, since they build their own paths on it. `at`
        // refers to this string, so it must not change afterwards.
        n.path = parentPath.empty() ? n.name : parentPath + "/" + n.name;
        const std::string& at = n.path;
        onlyKeys(j, at, {"name", "active", "tag", "layer", "dontDestroyOnLoad", "transform", "rect", "components", "children"});
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) fail(at, "active", "expected true or false");
            n.active = j["active"].get<bool>();
        }
        if (j.contains("tag")) {
            if (!j["tag"].is_string()) fail(at, "tag", "expected a text");
            n.tag = j["tag"].get<std::string>();
        }
        if (j.contains("layer")) {
            // A layer written as 3.0 parses as a floating-point number and is refused.
            if (!j["layer"].is_number_integer()) fail(at, "layer", "expected an integer");
            n.layer = j["layer"].get<int>();
        }
        if (j.contains("dontDestroyOnLoad")) {
            if (!j["dontDestroyOnLoad"].is_boolean()) fail(at, "dontDestroyOnLoad", "expected true or false");
            n.dontDestroyOnLoad = j["dontDestroyOnLoad"].get<bool>();
        }
        // Both forms write n.placement, so accepting the two together would let one overwrite the
        // other.
        if (j.contains("transform") && j.contains("rect")) fail(at, "rect", "an object has either \"transform\" or \"rect\"");
        if (j.contains("transform")) {
            auto& t = j["transform"];
            if (!t.is_object()) fail(at, "transform", "expected an object");
            onlyKeys(t, at, {"position", "rotation", "scale"});
            placement(t, at, n.placement);
        }
        if (j.contains("rect")) {
            // Set by the presence of the key alone: an empty "rect" object still makes a rect
            // node, with default values.
            n.isRect = true;
            rect(j["rect"], at, n);
        }
        if (j.contains("components")) {
            auto& cs = j["components"];
            if (!cs.is_array()) fail(at, "components", "expected an array");
            // File order is kept and repeated types are allowed; TemplateNode::component() then
            // returns the first of them.
            for (size_t i = 0; i < cs.size(); ++i) n.components.push_back(component(cs[i], at, i));
        }
        if (j.contains("children")) {
            auto& ch = j["children"];
            if (!ch.is_array()) fail(at, "children", "expected an array");
            // Each generation adds two JSON containers, the array and the child object, so nodes
            // nest about half as deep as the JSON does.
            for (auto& c : ch) n.children.push_back(node(c, n.path, ""));
        }
        return n;
    }

private:
    std::string file_;
    // Mutable because node() is const. It is never reset, so the object limit covers all roots of
    // a scene together.
    mutable int objects_ = 0;
};

// "Prefabs/UI/GamePanel" gives "GamePanel"; a path without a slash is returned whole.
std::string baseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Looks at direct children only. When siblings share a name the first one wins, and later ones
// cannot be reached by path.
const TemplateNode* TemplateNode::findChild(std::string_view childName) const {
    for (auto& c : children)
        if (c.name == childName) return &c;
    return nullptr;
}

// Walks down one part at a time. Empty parts and "." stay on the current node, so "Top//Coin" and
// "./Top/Coin" both find what "Top/Coin" finds, and an empty path returns this node. ".." is
// looked up as an ordinary child name.
const TemplateNode* TemplateNode::find(std::string_view slashPath) const {
    const TemplateNode* at = this;
    while (at && !slashPath.empty()) {
        auto slash = slashPath.find('/');
        std::string_view part = slashPath.substr(0, slash);
        if (!part.empty() && part != ".") at = at->findChild(part);
        slashPath = slash == std::string_view::npos ? std::string_view{} : slashPath.substr(slash + 1);
    }
    return at;
}

const TemplateComponent* TemplateNode::component(std::string_view type) const {
    for (auto& c : components)
        if (c.type == type) return &c;
    return nullptr;
}

namespace {

// Whether anything in the text sits `limit` or more containers deep, the depth at which the
// parser's callback below would throw. A linear scan is far cheaper than calling back on every
// token of the parse, so the callback only runs on texts this flags (and on malformed ones, whose
// errors then come out exactly as the callback parse reports them).
bool nestsAsDeepAs(std::string_view text, int limit) {
    // With limit 2, "[[]]" passes because both brackets open below depth 2, but "[[1]]" is
    // flagged: the 1 starts at depth 2.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string and brackets in the
            // remaining text are not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case ' ': case '\t': case '\n': case '\r': case ',': case ':':
                continue;
            case '}': case ']':
                if (--depth < 0) return true;  // malformed: leave it to the callback parse
                continue;
            default:
                // A container, key or value starts here, inside `depth` containers.
                if (depth >= limit) return true;
                if (c == '{' || c == '[') ++depth;
                else if (c == '"') inString = true;
        }
    }
    // Text that ends inside an open container or string can also get here; the plain parse then
    // reports it.
    return false;
}

}  // namespace

std::shared_ptr<const Template> Template::parse(std::string path, std::string_view text) {
    json doc;
    try {
        if (nestsAsDeepAs(text, kMaxTemplateDepth)) {
            // Templates are read recursively; a 200,000-deep array would overflow the stack.
            json::parser_callback_t limit = [&path](int depth, json::parse_event_t, json&) {
                // Throwing ends the parse at once. Returning false would only discard the value
                // and keep reading deeper.
                if (depth >= kMaxTemplateDepth)
                    throw GameError(fmt::format("{}.json: nested deeper than {} levels", path, kMaxTemplateDepth));
                return true;
            };
            doc = json::parse(text.begin(), text.end(), limit);
        } else {
            doc = json::parse(text.begin(), text.end());
        }
    } catch (const json::parse_error& e) {
        throw GameError(fmt::format("{}.json: malformed JSON at byte {}: {}", path, e.byte, e.what()));
    }
    return fromJson(std::move(path), doc);
}

std::shared_ptr<const Template> Template::fromJson(std::string path, const nlohmann::json& doc) {
    auto t = std::make_shared<Template>();
    t->path_ = std::move(path);
    NodeParser parser(t->fileName());
    // The "roots" key alone decides between a scene and a single-object template.
    if (doc.is_object() && doc.contains("roots")) {
        if (doc.size() != 1) parser.fail("", "roots", "a scene file holds only \"roots\"");
        if (!doc["roots"].is_array()) parser.fail("", "roots", "expected an array");
        // Makes find() expect a root's name first, even when the scene has one root. An empty
        // array is accepted and leaves no roots.
        t->scene_ = true;
        for (auto& r : doc["roots"]) {
            // Checked here because node() would accept a nameless root and give it the empty
            // default name passed below.
            if (!r.is_object() || !r.contains("name")) parser.fail("", "roots", "every scene root needs a name");
            t->roots_.push_back(parser.node(r, "", ""));
        }
    } else {
        t->roots_.push_back(parser.node(doc, "", baseName(t->path_)));
    }
    return t;
}

const TemplateNode& Template::root() const {
    // A scene with exactly one root passes; none or several throw.
    if (roots_.size() != 1)
        throw GameError(fmt::format("{}: a scene of {} roots has no single root", fileName(), roots_.size()));
    return roots_.front();
}

// In a single-object template the path starts below the root, as in "Top/Coin"; in a scene it
// starts with the root's name, as in "GamePanel/Top/Coin".
const TemplateNode* Template::find(std::string_view slashPath) const {
    if (!scene_) return roots_.front().find(slashPath);
    auto slash = slashPath.find('/');
    std::string_view first = slashPath.substr(0, slash);
    // The first root with a matching name settles the result: if the rest of the path is not under
    // it, a later root of the same name is not tried.
    for (auto& r : roots_)
        if (r.name == first) return slash == std::string_view::npos ? &r : r.find(slashPath.substr(slash + 1));
    return nullptr;
}

}  // namespace wex
