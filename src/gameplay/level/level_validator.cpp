#include "gameplay/level/level_validator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <numbers>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "gameplay/level/level_geometry.h"
#include "gameplay/level/level_setting.h"
#include "platform/assets/component_registry.h"
#include "platform/tables/csv_reader.h"

namespace wex {

namespace {

constexpr std::string_view kSetting = "LevelSetting";
constexpr int kCirclePoints = 24;

std::optional<Vec2> vec2Of(const nlohmann::json& v) {
    if (v.is_array() && v.size() >= 2 && v[0].is_number() && v[1].is_number()) return Vec2{v[0].get<float>(), v[1].get<float>()};
    if (v.is_object() && v.contains("x") && v.contains("y") && v["x"].is_number() && v["y"].is_number())
        return Vec2{v["x"].get<float>(), v["y"].get<float>()};
    return std::nullopt;
}

Vec2 vec2Field(const TemplateComponent& c, const char* key, Vec2 fallback) {
    auto it = c.fields.find(key);
    if (it == c.fields.end()) return fallback;
    return vec2Of(*it).value_or(fallback);
}

std::vector<Vec2> pointsField(const TemplateComponent& c, std::vector<Vec2> fallback) {
    auto it = c.fields.find("points");
    if (it == c.fields.end() || !it->is_array()) return fallback;
    std::vector<Vec2> out;
    for (const auto& p : *it)
        if (auto v = vec2Of(p)) out.push_back(*v);
    return out;
}

// The drop-area size of an object: its sprite's size in world units before the object's scale.
Vec2 spriteSize(const TemplateNode& node) {
    const TemplateComponent* r = node.component("SpriteRenderer");
    return r ? vec2Field(*r, "size", {}) : Vec2{};
}

std::string at(std::string_view field, size_t i) { return fmt::format("{}[{}]", field, i); }

bool isBallTypeName(std::string_view type) { return ballTypeFromName(type).has_value(); }

// A node's path below the root ("AllBall/Ball3"), as the engine names the level's children.
std::string pathBelowRoot(const TemplateNode& node) {
    const size_t cut = node.path.find('/');
    return cut == std::string::npos ? std::string{} : node.path.substr(cut + 1);
}

class LevelCheck {
public:
    LevelCheck(const Template& t, const LevelRules& rules) : t_(t), rules_(rules) {}

    std::vector<LevelIssue> run() {
        const TemplateNode* root = t_.isScene() ? nullptr : &t_.root();
        if (!root) {
            fail("", "a level template holds one root object, not a scene");
            return std::move(issues_);
        }
        root_ = root;
        checkRootName();
        if (!readSetting()) return std::move(issues_);
        const bool childrenOk = checkChildren();
        checkRanges();
        checkWeights();
        checkTargets();
        checkSpecials();
        checkStages();
        checkPieces();
        if (childrenOk) checkBoard();
        return std::move(issues_);
    }

private:
    void fail(std::string field, std::string message) {
        issues_.push_back({t_.fileName(), std::move(field), std::move(message)});
    }
    std::string setting(std::string_view field) const { return std::string(kSetting) + "." + std::string(field); }

    bool built(BallType k) const {
        return std::find(rules_.builtKinds.begin(), rules_.builtKinds.end(), k) != rules_.builtKinds.end();
    }
    void requireBuilt(BallType k, const std::string& field) {
        if (!built(k)) fail(field, fmt::format("the kind {} cannot be played yet", ballTypeName(k)));
    }

    void checkRootName() {
        const std::string& path = t_.path();
        const std::string stem = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
        if (root_->name != stem) fail("name", fmt::format("the root is named \"{}\", the template \"{}\"", root_->name, stem));
    }

    bool readSetting() {
        const TemplateComponent* c = root_->component(kSetting);
        if (!c) {
            fail(std::string(kSetting), "the root carries no LevelSetting");
            return false;
        }
        fields_ = &c->fields;
        if (!ComponentRegistry::has(kSetting)) registerLevelSetting();
        try {
            ComponentRegistry::readDetached(t_, *root_, s_);
        } catch (const GameError& e) {
            fail(std::string(kSetting), e.what());
            return false;
        }
        return true;
    }

    bool checkChildren() {
        bool ok = true;
        for (std::string_view p : {level_paths::kTerrain, level_paths::kTilemap, level_paths::kAllBall,
                                   level_paths::kCameraPoint, level_paths::kDownLine}) {
            if (!root_->find(p)) {
                fail(std::string(p), "the child is missing");
                ok = false;
            }
        }
        return ok;
    }

    void checkRanges() {
        if (s_.downRangs.empty()) fail(setting("downRangs"), "a level needs at least one drop range");
        for (size_t i = 0; i < s_.downRangs.size(); ++i) {
            const DownRang& r = s_.downRangs[i];
            const std::string f = at(setting("downRangs"), i);
            if (r.batch < 1) fail(f + ".batch", fmt::format("a batch of {} drops nothing; it must be at least 1", r.batch));
            if (r.minRang >= r.maxRang) fail(f, fmt::format("the range {} < n <= {} matches no count", r.minRang, r.maxRang));
            if (!(r.downInterval >= 0)) fail(f + ".downInterval", "the interval between records must not be negative");
        }
        if (s_.fallAllBall < 1) fail(setting("fallAllBall"), "the board must hold at least one piece");
        if (s_.RemainingSteps < 1) fail(setting("RemainingSteps"), "the level needs at least one step");
    }

    void checkWeights() {
        const std::string list = setting("ballWeights");
        int weightsSum = 0, fixedSupply = 0;
        for (const BallWeights& w : s_.ballWeights) {
            if (w.isFixNum && !w.isSpecialDown) fixedSupply += w.fixNum;
            else weightsSum += w.weights;
        }
        if (weightsSum <= 0) fail(list, fmt::format("the weights of the drawn entries add up to {}; refills need more", weightsSum));
        if (fixedSupply > s_.fallAllBall)
            fail(list, fmt::format("fixed supplies of {} pieces exceed the board's {}", fixedSupply, s_.fallAllBall));

        // The draw walks every entry but picks below the sum of the drawn ones only, so an entry
        // behind that point never comes, and a weighted fixed entry takes a share it should not.
        bool colourDrawable = false;
        int running = 0;
        for (size_t i = 0; i < s_.ballWeights.size(); ++i) {
            const BallWeights& w = s_.ballWeights[i];
            const std::string f = at(list, i);
            requireBuilt(w.ballType, f + ".ballType");
            if (w.weights < 0) fail(f + ".weights", "a weight must not be negative");
            if (w.isFixNum && !w.isSpecialDown && w.weights != 0)
                fail(f + ".weights", "a fixed-count entry must weigh 0, or it steals draws and hides later entries");
            if (w.isFixNum && !w.isSpecialDown && w.fixNum < 1) fail(f + ".fixNum", "a fixed-count entry needs a supply");
            if (w.weights > 0 && running >= weightsSum)
                fail(f + ".weights", "the weighted draw never reaches this entry");
            if (w.weights > 0 && running < weightsSum && !w.isFixNum && !w.isSpecialDown && w.ballType == BallType::ColorBall)
                colourDrawable = true;
            if (w.ballType == BallType::ColorBall && !isPlayableColour(w.colorType))
                fail(f + ".colorType", fmt::format("a colour ball cannot be {}", sortTypeName(w.colorType)));
            running += w.weights;
        }
        if (!colourDrawable) fail(list, "refills need a weighted colour-ball entry the draw can reach");
    }

    bool canAppear(const ClearanceCondition& c) const {
        const std::string key = c.key();
        for (const BallWeights& w : s_.ballWeights)
            if (w.key() == key && (w.weights > 0 || w.fixNum > 0)) return true;
        for (const auto& [kind, colour] : placed_)
            if (pieceKey(kind, colour) == key) return true;
        return false;
    }

    void checkTargets() {
        collectPlaced();
        const std::string list = setting("cc");
        if (s_.cc.empty()) fail(list, "a level needs at least one target");
        if (static_cast<int>(s_.cc.size()) > rules_.targetSlots)
            fail(list, fmt::format("{} targets, but the HUD shows {}", s_.cc.size(), rules_.targetSlots));
        std::set<std::string> keys;
        for (size_t i = 0; i < s_.cc.size(); ++i) {
            const ClearanceCondition& c = s_.cc[i];
            const std::string f = at(list, i);
            requireBuilt(c.ballType, f + ".ballType");
            if (!keys.insert(c.key()).second) fail(f, "the target " + c.key() + " is listed twice");
            if (c.num < 1) fail(f + ".num", "a target needs at least one piece");
            if (!canAppear(c)) fail(f, "no spawn entry or placed piece ever brings " + c.key());
        }
    }

    // A reference path of the raw fields, or nothing when the value is null or absent.
    const TemplateNode* refAt(const nlohmann::json& v, const std::string& field) {
        if (v.is_null()) return nullptr;
        const TemplateNode* n = v.is_string() ? root_->find(v.get<std::string>()) : nullptr;
        if (!n) fail(field, "the reference names no object of the template");
        return n;
    }

    void checkSpecials() {
        const std::string list = setting("ballWeights");
        std::set<std::string> keys;
        for (size_t i = 0; i < s_.ballWeights.size(); ++i) {
            const BallWeights& w = s_.ballWeights[i];
            if (!w.isSpecialDown) continue;
            const std::string f = at(list, i);
            if (!keys.insert(w.key()).second) fail(f, "the special drop " + w.key() + " is listed twice");
            if (w.viewNum < 1) fail(f + ".viewNum", "a special drop needs a view count of at least 1");
            const nlohmann::json& areas = (*fields_)["ballWeights"][i].value("specialDown", nlohmann::json::array());
            if (areas.empty()) fail(f + ".specialDown", "a special drop needs a drop area");
            for (size_t j = 0; j < areas.size(); ++j) {
                const std::string af = at(f + ".specialDown", j);
                const TemplateNode* n = refAt(areas[j], af);
                if (areas[j].is_null()) fail(af, "a drop area cannot be empty");
                if (n) {
                    const Vec2 size = spriteSize(*n);
                    if (size.x <= 0 || size.y <= 0) fail(af, "the drop area's object has no sprite size");
                }
            }
        }
    }

    void checkStages() {
        const int stages = reachableStages(*root_);
        const std::string list = setting("downPos");
        if (static_cast<int>(s_.downPos.size()) < stages)
            fail(list, fmt::format("{} entries, but the level can reach {} stages", s_.downPos.size(), stages));
        const nlohmann::json& raw = fields_->value("downPos", nlohmann::json::array());
        for (size_t i = 0; i < raw.size(); ++i) {
            const std::string f = at(list, i) + ".nowPos";
            const nlohmann::json& pos = raw[i].value("nowPos", nlohmann::json::array());
            if (pos.empty()) fail(f, "a stage needs at least one drop position");
            for (size_t j = 0; j < pos.size(); ++j) {
                if (pos[j].is_null()) fail(at(f, j), "a drop position cannot be empty");
                refAt(pos[j], at(f, j));
            }
        }
    }

    void collectPlaced() {
        placed_.clear();
        const TemplateNode* all = root_->find(level_paths::kAllBall);
        if (!all) return;
        for (const TemplateNode& piece : all->children) {
            for (const TemplateComponent& c : piece.components) {
                if (c.type != ballTypeName(BallType::ColorBall)) continue;
                auto sort = c.fields.find("sort");
                if (sort != c.fields.end() && sort->is_string())
                    if (auto s = sortTypeFromName(sort->get<std::string>())) placed_.emplace_back(BallType::ColorBall, *s);
            }
        }
    }

    void checkPieces() {
        const TemplateNode* all = root_->find(level_paths::kAllBall);
        if (!all) return;
        for (const TemplateNode& piece : all->children) {
            const std::string f = pathBelowRoot(piece);
            const TemplateComponent* kind = nullptr;
            for (const TemplateComponent& c : piece.components)
                if (isBallTypeName(c.type)) kind = &c;
            if (!kind) {
                fail(f, "a placed piece needs a component of its kind");
                continue;
            }
            const BallType k = *ballTypeFromName(kind->type);
            requireBuilt(k, f + "." + kind->type);
            if (piece.tag != kPieceTag) fail(f + ".tag", fmt::format("board pieces carry the tag \"{}\"", kPieceTag));
            if (piece.layer != kBallLayer) fail(f + ".layer", fmt::format("board pieces sit on layer {}", kBallLayer));
            if (!piece.component("CircleCollider2D")) fail(f, "board pieces need a circle collider");
            auto type = kind->fields.find("ballType");
            if (type == kind->fields.end() || !type->is_string() || type->get<std::string>() != kind->type)
                fail(f + "." + kind->type + ".ballType", "the piece's ballType must name its kind, " + kind->type);
            if (k == BallType::ColorBall) {
                auto sort = kind->fields.find("sort");
                std::optional<SortType> s;
                if (sort != kind->fields.end() && sort->is_string()) s = sortTypeFromName(sort->get<std::string>());
                if (!s || !isPlayableColour(*s)) fail(f + ".ColorBall.sort", "a colour ball needs a playable colour");
            }
        }
    }

    void addColliders(const TemplateNode& node, const Affine2& world, Outline& out) {
        for (const TemplateComponent& c : node.components) {
            const Vec2 off = vec2Field(c, "offset", {});
            auto place = [&](std::vector<Vec2> pts) {
                for (Vec2& p : pts) p = world.apply(p + off);
                return pts;
            };
            if (c.type == "EdgeCollider2D") {
                auto pts = pointsField(c, {{-0.5f, 0}, {0.5f, 0}});
                if (pts.size() >= 2) out.chains.push_back(place(std::move(pts)));
            } else if (c.type == "PolygonCollider2D") {
                auto pts = pointsField(c, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
                if (pts.size() >= 3) out.loops.push_back(place(std::move(pts)));
            } else if (c.type == "BoxCollider2D") {
                const Vec2 h = vec2Field(c, "size", {1, 1}) * 0.5f;
                out.loops.push_back(place({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}));
            } else if (c.type == "CircleCollider2D") {
                auto it = c.fields.find("radius");
                const float r = it != c.fields.end() && it->is_number() ? it->get<float>() : 0.5f;
                std::vector<Vec2> pts;
                for (int i = 0; i < kCirclePoints; ++i) {
                    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kCirclePoints;
                    pts.push_back({r * std::cos(a), r * std::sin(a)});
                }
                out.loops.push_back(place(std::move(pts)));
            }
        }
    }

    void checkBoard() {
        const TemplateNode* terrain = root_->find("Terrain");
        Outline outline;
        for (const TemplateNode& dx : terrain->children) {
            if (dx.name != level_paths::kTerrainName) continue;
            const std::string f = pathBelowRoot(dx);
            if (dx.layer != kTerrainLayer) fail(f + ".layer", fmt::format("terrain sits on layer {}", kTerrainLayer));
            const size_t before = outline.chains.size() + outline.loops.size();
            addColliders(dx, *worldOf(*root_, "Terrain/" + dx.name), outline);
            if (outline.chains.size() + outline.loops.size() == before) fail(f, "the terrain has no collider");
        }

        const TemplateNode& line = *root_->find(level_paths::kDownLine);
        const Vec2 size = spriteSize(line);
        if (size.x <= 0 || size.y <= 0) {
            fail(std::string(level_paths::kDownLine) + ".SpriteRenderer.size", "the drop area needs a sprite size");
            return;
        }
        const Affine2 w = *worldOf(*root_, level_paths::kDownLine);
        Box2 area{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (Vec2 c : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{0.5f, 0.5f}, Vec2{-0.5f, 0.5f}}) {
            const Vec2 p = w.apply({c.x * size.x, c.y * size.y});
            area.min = {std::min(area.min.x, p.x), std::min(area.min.y, p.y)};
            area.max = {std::max(area.max.x, p.x), std::max(area.max.y, p.y)};
        }
        if (outline.empty()) return;
        if (auto cover = findAreaCover(outline, area))
            fail(std::string(level_paths::kDownLine), "the drop area is covered by DX: " + *cover);
        if (auto gap = findEnclosureGap(outline, area))
            fail(std::string(level_paths::kTerrain), "the terrain does not hold the board: " + *gap);
    }

    const Template& t_;
    const LevelRules& rules_;
    const TemplateNode* root_ = nullptr;
    const nlohmann::json* fields_ = nullptr;
    LevelSetting s_;
    std::vector<std::pair<BallType, SortType>> placed_;
    std::vector<LevelIssue> issues_;
};

std::string describeMissing(const std::vector<int>& missing) {
    std::string out;
    for (size_t i = 0; i < missing.size();) {
        size_t j = i;
        while (j + 1 < missing.size() && missing[j + 1] == missing[j] + 1) ++j;
        if (!out.empty()) out += ", ";
        out += i == j ? std::to_string(missing[i]) : fmt::format("{}-{}", missing[i], missing[j]);
        i = j + 1;
    }
    return out;
}

}  // namespace

std::vector<LevelIssue> validateLevel(const Template& t, const LevelRules& rules) { return LevelCheck(t, rules).run(); }

int reachableStages(const TemplateNode& root) {
    int stages = 1;
    const TemplateNode* all = root.find(level_paths::kAllBall);
    if (!all) return stages;
    for (const TemplateNode& piece : all->children) {
        for (const TemplateComponent& c : piece.components) {
            if (c.type == "Furnace") ++stages;
            if (c.type == ballTypeName(BallType::SizeBall) && c.fields.value("NextStep", false)) ++stages;
        }
    }
    return stages;
}

StarScoreCheck checkStarScoreRows(const std::filesystem::path& sheet, int first, int last) {
    StarScoreCheck out;
    std::ifstream in(sheet, std::ios::binary);
    if (!in) return out;
    out.sheetFound = true;
    const std::string file = (sheet.parent_path().filename() / sheet.filename()).generic_string();
    std::stringstream text;
    text << in.rdbuf();
    const std::string body = text.str();
    std::set<int> ids;
    try {
        CsvReader csv(body);
        std::vector<std::string_view> cells;
        int idColumn = -1;
        while (csv.next(cells)) {
            if (isBlankRecord(cells)) continue;
            if (idColumn < 0) {
                auto it = std::find(cells.begin(), cells.end(), std::string_view("ID"));
                if (it == cells.end()) {
                    out.issues.push_back({file, "ID", "the sheet has no ID column"});
                    return out;
                }
                idColumn = static_cast<int>(it - cells.begin());
                continue;
            }
            if (idColumn >= static_cast<int>(cells.size())) continue;
            const std::string_view cell = cells[static_cast<size_t>(idColumn)];
            int id = 0;
            auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), id);
            if (ec != std::errc{} || end != cell.data() + cell.size()) {
                out.issues.push_back({file, fmt::format("ID (row {})", csv.recordNumber()), "not a whole number"});
                continue;
            }
            ids.insert(id);
        }
    } catch (const CsvError& e) {
        out.issues.push_back({file, fmt::format("line {}", e.line), e.message});
        return out;
    }
    std::vector<int> missing;
    for (int n = first; n <= last; ++n)
        if (!ids.count(n)) missing.push_back(n);
    if (!missing.empty())
        out.issues.push_back({file, "ID", "no star-score row for the templates " + describeMissing(missing)});
    return out;
}

}  // namespace wex
