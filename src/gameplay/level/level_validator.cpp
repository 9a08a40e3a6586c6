/*
 * Checks a level template without building it and collects the faults found as a list of file,
 * field and message. validateLevel makes one LevelCheck, whose run() reads the LevelSetting into
 * s_, keeps the raw JSON in fields_ for the reference paths, then goes through the settings, the
 * placed pieces and last the board geometry. Faults are only recorded, so one pass can report
 * many; it returns early just where later checks would lack their data. checkTargets fills
 * placed_, which checkWater reads, so it must run first. checkStarScoreRows is separate and
 * compares a table's IDs with a range of level numbers.
 */
#include "gameplay/level/level_validator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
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
// Circles are checked as 24-gons, with points 15 degrees apart. The sides cut inside the true
// circle by at most 1 - cos(7.5 degrees), under 1% of the radius.
constexpr int kCirclePoints = 24;
// Props carry this tag: the blast chain readies what it finds by it.
constexpr std::string_view kPropTag = "Prop";
// Soda cans carry their own tag: blasts collect them like pieces.
constexpr std::string_view kSodaTag = "Soda";
constexpr std::string_view kFurnace = "Furnace";

// Every node of the tree below `node`, itself included, depth first.
void eachNode(const TemplateNode& node, const std::function<void(const TemplateNode&)>& visit) {
    // A parent is visited before its children, and the node handed in is visited too, so a
    // component on the root itself is found.
    visit(node);
    for (const TemplateNode& c : node.children) eachNode(c, visit);
}
// A placed piece that overlaps the terrain by less than this share of its radius is pushed back
// onto the board by the physics' first step; a deeper one may be pushed through to the far side.
constexpr float kPushedBackShare = 0.5f;
// Heights of the view a scrolling level is checked at, this far apart.
constexpr float kScrollProbeStep = 0.5f;

// Accepts both spellings of a vector, an array [x, y] and an object with x and y. Further array
// elements, such as a z, are ignored; anything else gives nothing.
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

// The fallback stands in only when there is no array. An array keeps its readable points and drops
// the rest, so the result may be too short for a collider; addColliders tests the count before
// using it.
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

// A node's path below the root ("AllBall/Ball3"), as the engine names the level's children.
std::string pathBelowRoot(const TemplateNode& node) {
    // Cuts the root's name off: "Level3/AllBall/Ball3" gives "AllBall/Ball3". The root, whose path
    // has no slash, gives an empty string, which worldOf takes as the identity.
    const size_t cut = node.path.find('/');
    return cut == std::string::npos ? std::string{} : node.path.substr(cut + 1);
}

// One object serves one run, because run() moves issues_ out. The template and rules are held by
// reference, and root_ and fields_ point into the template, so both must outlive the check.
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
        // Without a readable LevelSetting neither s_ nor fields_ holds anything to check, so the
        // run ends with the issues it has.
        if (!readSetting()) return std::move(issues_);
        // The result is kept rather than acted on at once: the settings can be checked with
        // children missing, but checkBoard dereferences them without a test.
        const bool childrenOk = checkChildren();
        checkRanges();
        checkWeights();
        checkTargets();
        checkSpecials();
        checkStages();
        checkPieces();
        checkFurnaces();
        checkWater();
        checkGoalLine();
        if (childrenOk) checkBoard();
        return std::move(issues_);
    }

private:
    // Recording a fault does not stop the check; callers return or continue themselves when the
    // next lines need what just failed.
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
        // Takes the part after the last slash, or the whole path when there is none:
        // "Level/Level12" must have a root named "Level12".
        const std::string stem = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
        if (root_->name != stem) fail("name", fmt::format("the root is named \"{}\", the template \"{}\"", root_->name, stem));
    }

    bool readSetting() {
        const TemplateComponent* c = root_->component(kSetting);
        if (!c) {
            fail(std::string(kSetting), "the root carries no LevelSetting");
            return false;
        }
        // Kept beside s_ because references are checked as written, by their path strings.
        fields_ = &c->fields;
        // The type has to be registered before readDetached can read it; the test leaves a
        // registration made elsewhere alone.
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
        // Each missing child is reported, not just the first. Finding "Terrain/DX" also proves
        // that its parent "Terrain" exists, which checkBoard relies on.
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
            // The range is open below and closed above, so 5 to 5 matches nothing while 5 to 6
            // matches exactly 6.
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
            // Special drops go into the weight sum even when they are fixed-count entries; just
            // the plain fixed-count entries form the supply that is held against fallAllBall.
            if (w.isFixNum && !w.isSpecialDown) fixedSupply += w.fixNum;
            else weightsSum += w.weights;
        }
        if (weightsSum <= 0) fail(list, fmt::format("the weights of the drawn entries add up to {}; refills need more", weightsSum));
        if (fixedSupply > s_.fallAllBall)
            fail(list, fmt::format("fixed supplies of {} pieces exceed the board's {}", fixedSupply, s_.fallAllBall));

        // The draw walks every entry but picks below the sum of the drawn ones only, so an entry
        // behind that point never comes, and a weighted fixed entry takes a share it should not.
        bool colourDrawable = false;
        // Sum of the weights in front of entry i. With a fixed entry of weight 10 followed by two
        // colour balls of 5, weightsSum is 10 and running is already 10 at the first ball, so
        // neither can be drawn and colourDrawable stays false.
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
            if (!colourFitsKind(w.ballType, w.colorType))
                fail(f + ".colorType",
                     fmt::format("a piece of kind {} cannot be {}", ballTypeName(w.ballType), sortTypeName(w.colorType)));
            running += w.weights;
        }
        if (!colourDrawable) fail(list, "refills need a weighted colour-ball entry the draw can reach");
    }

    // Compares key strings, so a target also matches what a piece turns into: a FreezeBall entry
    // satisfies a ColorBall target of the same colour.
    static bool brings(BallType kind, SortType colour, const std::string& key) {
        const std::vector<std::string> keys = keysBroughtBy(kind, colour);
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }

    bool canAppear(const ClearanceCondition& c) const {
        // Asks only whether the key can turn up, not whether enough pieces come to reach the
        // target's num. Entries with neither weight nor supply are passed over.
        const std::string key = c.key();
        for (const BallWeights& w : s_.ballWeights)
            if ((w.weights > 0 || w.fixNum > 0) && brings(w.ballType, w.colorType, key)) return true;
        for (const auto& [kind, colour] : placed_)
            if (brings(kind, colour, key)) return true;
        return false;
    }

    void checkTargets() {
        // Has to come first: the first-board test, canAppear and later checkWater read placed_.
        collectPlaced();
        const std::string list = setting("cc");
        if (s_.cc.empty()) fail(list, "a level needs at least one target");
        if (!s_.startDownBall && placed_.empty())
            fail(setting("startDownBall"), "a level that drops no first board must place its colour balls");
        if (static_cast<int>(s_.cc.size()) > rules_.targetSlots)
            fail(list, fmt::format("{} targets, but the HUD shows {}", s_.cc.size(), rules_.targetSlots));
        std::set<std::string> keys;
        for (size_t i = 0; i < s_.cc.size(); ++i) {
            const ClearanceCondition& c = s_.cc[i];
            const std::string f = at(list, i);
            requireBuilt(c.ballType, f + ".ballType");
            if (!keys.insert(c.key()).second) fail(f, "the target " + c.key() + " is listed twice");
            if (c.num < 1) fail(f + ".num", "a target needs at least one piece");
            // The two tests are chained so that a key no piece counts gives one message. A Soda
            // target shows why both exist: a can brings its own key, yet clearing it counts
            // nothing.
            if (!targetIsCounted(c.ballType, c.colorType))
                fail(f, "no piece ever counts " + c.key() + " down; the level could not be won");
            else if (!canAppear(c))
                fail(f, "no spawn entry or placed piece ever brings " + c.key());
        }
    }

    // A reference path of the raw fields, or nothing when the value is null or absent.
    const TemplateNode* refAt(const nlohmann::json& v, const std::string& field) {
        // Null passes in silence; callers that need a reference test for null themselves. A
        // nullptr result therefore means either an empty reference or a fault already reported.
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
            if (!droppable(w.ballType))
                fail(f + ".ballType", fmt::format("the kind {} has no pool template to drop", ballTypeName(w.ballType)));
            // Kinds without a layer range accept whatever Gern holds; for a SugarCube or
            // FreezeBall both ends count, so 1 and 3 pass and 0 and 4 fail.
            if (auto range = layerRange(w.ballType); range && (w.Gern < range->first || w.Gern > range->second))
                fail(f + ".Gern", fmt::format("a {} takes {} to {} layers, not {}", ballTypeName(w.ballType), range->first,
                                              range->second, w.Gern));
            // Index i fits both lists because s_.ballWeights was read from this same array. The
            // raw entries are used since they still hold the paths that refAt looks up.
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
        // Extra entries are accepted; too few would leave a reachable stage without drop
        // positions. Two furnaces and no NextStep candy make 3 stages, so downPos needs 3 entries.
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
        // Unreadable pieces are skipped without a word here, since checkPieces reports them.
        // placed_ therefore holds just kinds and colours that could be parsed, though a colour may
        // still not fit its kind.
        placed_.clear();
        const TemplateNode* all = root_->find(level_paths::kAllBall);
        if (!all) return;
        for (const TemplateNode& piece : all->children) {
            const TemplateComponent* kind = kindComponent(piece);
            if (!kind) continue;
            const auto k = kindOf(*kind);
            const auto colour = sortField(*kind, "sort", SortType::Default);
            if (!k || !colour) continue;
            placed_.emplace_back(*k, *colour);
            // A honeycomb releases its hidden piece when it goes.
            if (*k == BallType::Hive) {
                auto will = kind->fields.find("willType");
                std::optional<BallType> wk;
                if (will != kind->fields.end() && will->is_string()) wk = ballTypeFromName(will->get<std::string>());
                // The hidden piece counts as placed, so a target it satisfies is not called
                // unreachable even when no spawn entry brings it.
                if (auto ws = sortField(*kind, "willSotr", SortType::Default); wk && ws) placed_.emplace_back(*wk, *ws);
            }
        }
    }

    // A ticket lies on the board among the pieces and takes the player's tap: it needs the pieces'
    // layer and a body to rest on them.
    void checkTicket(const TemplateNode& piece, const std::string& f) {
        if (piece.layer != kBallLayer) fail(f + ".layer", fmt::format("a ticket sits on the pieces' layer {}", kBallLayer));
        if (!piece.component("CircleCollider2D")) fail(f, "a ticket needs a circle collider");
        if (!piece.component("Rigidbody2D")) fail(f, "a ticket needs a body");
    }

    void checkPieces() {
        const TemplateNode* all = root_->find(level_paths::kAllBall);
        if (!all) return;
        for (const TemplateNode& piece : all->children) {
            const std::string f = pathBelowRoot(piece);
            const TemplateComponent* kind = kindComponent(piece);
            if (!kind) {
                // Only objects without a piece kind get here. Props, furnaces and tickets are the
                // other tenants of AllBall; what is none of these is reported.
                if (const TemplateComponent* prop = placedProp(piece)) {
                    checkProp(piece, *prop, f);
                    continue;
                }
                if (piece.component(kFurnace)) continue;  // a gate, checked with the furnaces
                if (piece.component("TicketBall")) {
                    checkTicket(piece, f);
                    continue;
                }
                fail(f, "a placed piece needs a component of its kind");
                continue;
            }
            const std::optional<BallType> k = kindOf(*kind);
            // Without a kind the tests below have nothing to go by, so the rest of this piece is
            // skipped.
            if (!k) {
                fail(f + "." + kind->type + ".ballType", "the piece's ballType must name a kind its component carries");
                continue;
            }
            requireBuilt(*k, f + "." + kind->type);
            // Blasts collect soda cans by their own tag, every other piece by the piece tag.
            const std::string_view tag = *k == BallType::Soda ? kSodaTag : kPieceTag;
            if (piece.tag != tag) fail(f + ".tag", fmt::format("board pieces of this kind carry the tag \"{}\"", tag));
            if (piece.layer != kBallLayer) fail(f + ".layer", fmt::format("board pieces sit on layer {}", kBallLayer));
            if (!piece.component("CircleCollider2D")) fail(f, "board pieces need a circle collider");
            const std::optional<SortType> colour = sortField(*kind, "sort", SortType::Default);
            // A colour left out reads as Default and is then judged by colourFitsKind; one written
            // but unknown has no value and fails at once.
            if (!colour || !colourFitsKind(*k, *colour))
                fail(f + "." + kind->type + ".sort",
                     *k == BallType::ColorBall ? std::string("a colour ball needs a playable colour")
                                               : fmt::format("a piece of kind {} cannot have that colour", ballTypeName(*k)));
            checkKindFields(piece, *kind, *k, f + "." + kind->type);
        }
    }

    // The component that carries a placed piece's kind, if any.
    static const TemplateComponent* kindComponent(const TemplateNode& piece) {
        for (const TemplateComponent& c : piece.components)
            if (!kindsOfComponent(c.type).empty()) return &c;
        return nullptr;
    }
    // The kind a piece's component names in its ballType (the component's only kind when left
    // out), or nothing when the component cannot carry the named kind.
    static std::optional<BallType> kindOf(const TemplateComponent& c) {
        // A "SodaBall" without ballType is Soda, its one kind. "Corn" carries two, so it must say
        // CornKernel or PopCorn, and a "Corn" that names Soda gives nothing.
        const std::vector<BallType> kinds = kindsOfComponent(c.type);
        auto type = c.fields.find("ballType");
        if (type == c.fields.end()) return kinds.size() == 1 ? std::optional(kinds.front()) : std::nullopt;
        if (!type->is_string()) return std::nullopt;
        const std::optional<BallType> k = ballTypeFromName(type->get<std::string>());
        if (!k || std::find(kinds.begin(), kinds.end(), *k) == kinds.end()) return std::nullopt;
        return k;
    }
    static std::optional<SortType> sortField(const TemplateComponent& c, const char* key, SortType fallback) {
        // Absent gives the fallback, present but unreadable gives nothing. Callers rely on that
        // difference to report a misspelt colour instead of taking it for the default.
        auto it = c.fields.find(key);
        if (it == c.fields.end()) return fallback;
        if (!it->is_string()) return std::nullopt;
        return sortTypeFromName(it->get<std::string>());
    }

    // The fields a placed piece of each kind needs to play.
    void checkKindFields(const TemplateNode& piece, const TemplateComponent& c, BallType k, const std::string& f) {
        switch (k) {
            case BallType::SizeBall:
                if (c.fields.value("ReduceTimes", 0) < 1) fail(f + ".ReduceTimes", "a hard candy needs at least one hit");
                break;
            case BallType::FreezeBall:
            case BallType::SugarCube: {
                // A Gear left out means 1 for an ice ball but 0, and so a fault, for a sugar cube.
                // The cube's upper limit is the length of its own sprite list: with 3 sprites 1 to
                // 3 pass, and with none no gear does.
                const int gear = c.fields.value("Gear", k == BallType::FreezeBall ? 1 : 0);
                const size_t sprites = c.fields.value("sugerSprite", nlohmann::json::array()).size();
                const int most = k == BallType::SugarCube ? static_cast<int>(sprites) : 3;
                if (gear < 1 || gear > most)
                    fail(f + ".Gear", fmt::format("{} layers, but the piece shows 1 to {}", gear, most));
                break;
            }
            case BallType::Hive: {
                const int gear = c.fields.value("Gear", 0);
                if (gear < 1 || gear > 3) fail(f + ".Gear", "a honeycomb has 1 to 3 layers");
                if (piece.children.size() < 3) fail(f, "a honeycomb shows its layers in children 1 and 2");
                auto will = c.fields.find("willType");
                std::optional<BallType> wk;
                if (will != c.fields.end() && will->is_string()) wk = ballTypeFromName(will->get<std::string>());
                // Arrive is refused here, although it may be placed in a level, because droppable
                // rules it out. The colour is tested only once the kind has passed.
                if (!wk || !droppable(*wk)) {
                    fail(f + ".willType", "the released piece must be a kind with a pool template");
                } else if (auto ws = sortField(c, "willSotr", SortType::Default); !ws || !colourFitsKind(*wk, *ws)) {
                    fail(f + ".willSotr", "the released piece cannot have that colour");
                }
                break;
            }
            case BallType::BlackCloud: {
                // Blasts find a cloud by its object's name; it covers balls with a trigger and
                // stays where it is put.
                if (piece.name != ballTypeName(BallType::BlackCloud)) fail(f, "a cloud's object must be named \"BlackCloud\"");
                const TemplateComponent* circle = piece.component("CircleCollider2D");
                if (circle && !circle->fields.value("isTrigger", false)) fail(f, "a cloud covers balls with a trigger collider");
                const TemplateComponent* body = piece.component("Rigidbody2D");
                // A body with no bodyType reads as an empty string and is refused; the kinematic
                // type has to be written out.
                if (!body || body->fields.value("bodyType", std::string()) != "Kinematic")
                    fail(f, "a cloud needs a kinematic body, or it falls");
                break;
            }
            default:
                break;
        }
    }

    const TemplateComponent* placedProp(const TemplateNode& piece) const {
        for (const std::string& name : rules_.builtProps)
            if (const TemplateComponent* c = piece.component(name)) return c;
        return nullptr;
    }

    // A placed bomb initialises itself from its own fields before its first frame and shows the
    // visual of its gear under child 0; child 1 is the chain's ready marker.
    void checkProp(const TemplateNode& piece, const TemplateComponent& prop, const std::string& f) {
        const std::string pf = f + "." + prop.type;
        if (piece.tag != kPropTag) fail(f + ".tag", fmt::format("props carry the tag \"{}\"", kPropTag));
        if (piece.layer != kBallLayer) fail(f + ".layer", fmt::format("props sit on layer {}", kBallLayer));
        if (!piece.component("CircleCollider2D")) fail(f, "a placed prop needs a circle collider");
        // Gear and SizeType may be left out and then count as 1 and 小, whereas PropType has no
        // default and is reported when missing.
        const int gear = prop.fields.value("Gear", 1);
        if (gear < 1 || gear > 3) fail(pf + ".Gear", fmt::format("a bomb of gear {} never clears; gears are 1 to 3", gear));
        const std::string size = prop.fields.value("SizeType", std::string("小"));
        if (size != "小" && size != "中" && size != "大") fail(pf + ".SizeType", "the size must be 小, 中 or 大");
        std::optional<SortType> colour;
        if (auto it = prop.fields.find("PropType"); it != prop.fields.end() && it->is_string())
            colour = sortTypeFromName(it->get<std::string>());
        if (!colour || !isPlayableColour(*colour)) fail(pf + ".PropType", "a prop needs a playable colour (its PropData row)");
        // The green bomb has a single look, so it skips the test for three gear visuals; both
        // forms need a second child for the marker.
        if (prop.type == kPlacedGreenBomb) {
            if (piece.children.size() < 2) fail(f, "a green bomb needs its look as child 0 and the ready marker as child 1");
        } else if (piece.children.size() < 2 || piece.children[0].children.size() < 3) {
            fail(f, "a bomb needs its three gear visuals under child 0 and the ready marker as child 1");
        }
    }

    // Placed balls and keys brought by other kinds do not count here: a red ice ball frees a red
    // ball, but only a ColorBall entry of the colour makes this true.
    bool colourDrawn(SortType colour) const {
        return std::any_of(s_.ballWeights.begin(), s_.ballWeights.end(), [&](const BallWeights& w) {
            return w.ballType == BallType::ColorBall && w.colorType == colour && (w.weights > 0 || w.fixNum > 0);
        });
    }

    // A furnace counts its colour in a stage before the last one the level reaches, opens its
    // chain and shows its count on its label.
    void checkFurnaces() {
        const int stages = reachableStages(*root_);
        // The whole tree is walked, since a furnace may sit outside AllBall; reachableStages
        // counts them the same way.
        eachNode(*root_, [&](const TemplateNode& n) {
            const TemplateComponent* c = n.component(kFurnace);
            if (!c) return;
            const std::string f = pathBelowRoot(n) + "." + std::string(kFurnace);
            const int step = c->fields.value("NowStep", 0);
            // Each furnace adds a stage itself, so with one furnace and no NextStep candy there
            // are 2 stages and NowStep must be 0. The last stage is excluded because no further
            // stage is left to open from it.
            if (step < 0 || step >= stages - 1)
                fail(f + ".NowStep", fmt::format("the furnace counts in stage {}, but it can open only stages 0 to {}", step,
                                                 stages - 2));
            if (c->fields.value("num", 0) < 1) fail(f + ".num", "a furnace needs at least one ball to count");
            const std::optional<SortType> colour = sortField(*c, "clearType", SortType::Default);
            if (!colour || !isPlayableColour(*colour))
                fail(f + ".clearType", "a furnace counts balls of a playable colour");
            else if (!colourDrawn(*colour))
                fail(f + ".clearType", "no spawn entry brings the furnace's colour; it would never open");
            // Null or a value that is no array is reported once, and the loop condition repeats
            // the array test so that such a value is not indexed.
            const nlohmann::json chain = c->fields.value("chain", nlohmann::json::array());
            if (!chain.is_array() || chain.empty()) fail(f + ".chain", "a furnace opens a chain; it lists none");
            for (size_t i = 0; chain.is_array() && i < chain.size(); ++i) refAt(chain[i], at(f + ".chain", i));
            const nlohmann::json label = c->fields.value("texture3D", nlohmann::json());
            const TemplateNode* text = refAt(label, f + ".texture3D");
            if (label.is_null() || (text && !text->component("Text")))
                fail(f + ".texture3D", "a furnace shows its count on a Text label");
        });
    }

    // Soda cans raise the water: the level needs the rig that shows it and a rise per can.
    void checkWater() {
        bool rig = false;
        eachNode(*root_, [&](const TemplateNode& n) { rig = rig || n.component("Water"); });
        // A Soda entry counts even with a weight of 0 and no supply. placed_ also holds what
        // honeycombs release, so a hidden can needs the rig as well.
        const bool soda =
            std::any_of(s_.ballWeights.begin(), s_.ballWeights.end(),
                        [](const BallWeights& w) { return w.ballType == BallType::Soda; }) ||
            std::any_of(placed_.begin(), placed_.end(), [](const auto& p) { return p.first == BallType::Soda; });
        if (soda && !(s_.riseNum > 0))
            fail(setting("riseNum"), "soda cans raise the water by riseNum; it must be above 0");
        if (soda && !rig) fail(setting("ballWeights"), "soda cans raise the water, but the level has no Water rig");
        if (s_.haveWater && !rig) fail(setting("haveWater"), "the level says it has water, but it has no Water rig");
    }

    // Goal-line pieces count when they enter the goal line's trigger at least 5 s after they
    // start: a level with them needs the line, and none may start on it (it would never enter).
    void checkGoalLine() {
        std::vector<Box2> lines;
        eachNode(*root_, [&](const TemplateNode& n) {
            if (!n.component("ArriveLine")) return;
            const TemplateComponent* box = n.component("BoxCollider2D");
            const std::string f = pathBelowRoot(n);
            // Positions stay relative to the root, as worldOf leaves the root's placement out;
            // lines and pieces are compared in that same frame.
            const std::optional<Affine2> w = worldOf(*root_, f);
            if (!box || !box->fields.value("isTrigger", false) || !w) {
                fail(f, "a goal line needs a trigger box");
                return;
            }
            const Vec2 h = vec2Field(*box, "size", {1, 1}) * 0.5f, off = vec2Field(*box, "offset", {});
            const Vec2 a = w->apply(off - h), b = w->apply(off + h);
            // min and max put the two corners in order, because a negative scale or a half turn
            // swaps them.
            lines.push_back({{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}});
        });
        const TemplateNode* all = root_->find(level_paths::kAllBall);
        if (!all) return;
        for (const TemplateNode& piece : all->children) {
            const TemplateComponent* kind = kindComponent(piece);
            if (!kind || kindOf(*kind) != BallType::Arrive) continue;
            const std::string f = pathBelowRoot(piece);
            if (lines.empty()) {
                fail(f, "a goal-line piece needs a goal line (ArriveLine) to count");
                continue;
            }
            const TemplateComponent* circle = piece.component("CircleCollider2D");
            const std::optional<Affine2> w = worldOf(*root_, f);
            if (!circle || !w) continue;
            const Vec2 c = w->apply(vec2Field(*circle, "offset", {}));
            // The radius grows with the length of the object's transformed x axis: 0.5 at a scale
            // of 2 becomes 1.
            const float r = circle->fields.value("radius", 0.5f) * w->applyVector({1, 0}).length();
            for (const Box2& line : lines) {
                // Nearest point of the box to the centre. For a line spanning y 0 to 1 and a piece
                // centred right above it at y 1.3, the distance is 0.3, so a radius of 0.37
                // overlaps and is reported. A centre inside the box has distance 0.
                const Vec2 near{std::clamp(c.x, line.min.x, line.max.x), std::clamp(c.y, line.min.y, line.max.y)};
                if ((c - near).length() < r)
                    fail(f, "the piece starts on the goal line; it counts only when it enters the line later");
            }
        }
    }

    // Turns each collider into points in the world frame: edges become open chains and the other
    // three types closed loops. Too few points add nothing, which checkBoard notices by comparing
    // counts. Other components are skipped.
    void addColliders(const TemplateNode& node, const Affine2& world, Outline& out) {
        for (const TemplateComponent& c : node.components) {
            const Vec2 off = vec2Field(c, "offset", {});
            auto place = [&](std::vector<Vec2> pts) {
                // The offset is in the object's own frame, so it is added before the matrix; added
                // afterwards it would escape the rotation and scale.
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

    // Runs only when checkChildren found everything, so the finds and worldOf calls here are
    // dereferenced without tests.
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
        // Starts inside out, so the first corner sets both ends. All four corners are taken
        // because a rotated DownLine has its extremes at different ones; a 2 x 2 area turned by 45
        // degrees becomes about 2.83 x 2.83.
        Box2 area{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (Vec2 c : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{0.5f, 0.5f}, Vec2{-0.5f, 0.5f}}) {
            const Vec2 p = w.apply({c.x * size.x, c.y * size.y});
            area.min = {std::min(area.min.x, p.x), std::min(area.min.y, p.y)};
            area.max = {std::max(area.max.x, p.x), std::max(area.max.y, p.y)};
        }
        // Each DX without a collider has been reported above, and the tests below need segments.
        if (outline.empty()) return;
        if (auto cover = findAreaCover(outline, area))
            fail(std::string(level_paths::kDownLine), "the drop area is covered by DX: " + *cover);
        // An open board ends the check here, unlike a covered drop area: the placement and
        // scrolling tests look for walls around a point and could repeat the same gap.
        if (auto gap = findEnclosureGap(outline, area)) {
            fail(std::string(level_paths::kTerrain), "the terrain does not hold the board: " + *gap);
            return;
        }
        // A second, wider test: with a spread of 1.2 x 0.4 and a radius of 0.37 the area grows by
        // 1.57 on each side and by 0.77 above and below.
        if (auto cover = findAreaCover(outline, clusterReach(area)))
            fail(std::string(level_paths::kDownLine),
                 fmt::format("clustered drops (+-{:.2f} x +-{:.2f} around a point of the drop area) reach terrain: {}",
                             rules_.dropSpread.x, rules_.dropSpread.y, *cover));
        checkPlacements(outline);
        if (s_.needMoveCamera) checkScrolling(outline, area);
    }

    // Where pieces of a drop centred in `area` can appear: the cluster scatter and their radius.
    Box2 clusterReach(const Box2& area) const {
        const Vec2 grow = rules_.dropSpread + Vec2{rules_.pieceRadius, rules_.pieceRadius};
        return {area.min - grow, area.max + grow};
    }

    // Every placed piece and prop lies between the walls above the floor, with its centre outside
    // every solid shape and at most a shallow overlap with the terrain: a piece sunk into a wall
    // may be pushed out of the board by the physics.
    void checkPlacements(const Outline& outline) {
        const TemplateNode* all = root_->find(level_paths::kAllBall);
        if (!all) return;
        const std::vector<Segment> segments = outline.segments();
        for (const TemplateNode& piece : all->children) {
            const TemplateComponent* circle = piece.component("CircleCollider2D");
            const std::string f = pathBelowRoot(piece);
            const std::optional<Affine2> w = worldOf(*root_, f);
            if (!circle || !w) continue;
            const Vec2 centre = w->apply(vec2Field(*circle, "offset", {}));
            const float radius = circle->fields.value("radius", 0.5f) * w->applyVector({1, 0}).length();
            // One ray each to the left, right and down has to meet terrain; upward is left free
            // because the board may be open there. The hits may come from different shapes.
            bool left = false, right = false, below = false;
            float nearest = 1e9f;
            for (const Segment& s : segments) {
                left = left || rayHit(centre, {-1, 0}, s).has_value();
                right = right || rayHit(centre, {1, 0}, s).has_value();
                below = below || rayHit(centre, {0, -1}, s).has_value();
                nearest = std::min(nearest, distanceToSegment(centre, s));
            }
            const std::string where = fmt::format("({:.2f}, {:.2f})", centre.x, centre.y);
            const bool inSolid = std::any_of(outline.loops.begin(), outline.loops.end(),
                                             [&](const std::vector<Vec2>& loop) { return insideLoop(centre, loop); });
            // The tests are chained so that a piece gets one message. With a radius of 0.37 the
            // limit is 0.185: a centre 0.2 from a wall passes, one at 0.15 is reported as reaching
            // 0.22 into it.
            if (!left || !right || !below)
                fail(f, "the piece at " + where + " lies outside the board");
            else if (inSolid)
                fail(f, "the piece at " + where + " lies inside the terrain");
            else if (nearest < radius * kPushedBackShare)
                fail(f, fmt::format("the piece at {} (radius {:.2f}) reaches {:.2f} into the terrain", where, radius,
                                    radius - nearest));
        }
    }

    // A scrolling level: the view follows the lowest colour ball down to cameraOffset above the
    // board's lowest point. Every height on the way must see a tile (random in-view points come
    // from them) and, once the view follows, drops that start just above the view must land
    // inside the walls.
    void checkScrolling(const Outline& outline, const Box2& area) {
        float lowest = 1e9f;
        for (const Segment& s : outline.segments()) lowest = std::min({lowest, s.a.y, s.b.y});
        // The lowest height the view comes to. A lowest point of -12, a radius of 0.37 and an
        // offset of, say, 4 give -7.63. The view starts at 0, so a result of 0 or more means there
        // is nothing to scroll.
        const float bottomView = lowest + rules_.pieceRadius + rules_.cameraOffset;
        if (bottomView >= 0) {
            fail(setting("needMoveCamera"),
                 fmt::format("the board fits one screen: the lowest view (y {:.2f}) is not below the start, so the "
                             "camera never follows it down",
                             bottomView));
            return;
        }
        std::vector<float> tiles;
        if (const TemplateNode* grid = root_->find(level_paths::kTilemap))
            for (const TemplateNode& tile : grid->children)
                if (auto w = worldOf(*root_, pathBelowRoot(tile))) tiles.push_back(w->apply({0, 0}).y);
        const float half = (area.max.y - area.min.y) / 2;
        bool dropsReported = false, tilesReported = false;
        // Steps down by kScrollProbeStep and clamps the last step, so the lowest view is tested
        // exactly: for -1.2 the views are 0, -0.5, -1 and -1.2. The break after the tests ends the
        // loop.
        for (float view = 0;; view = std::max(bottomView, view - kScrollProbeStep)) {
            const float dropY = view + rules_.viewBand + rules_.dropAboveBand;
            const Box2 drops = clusterReach({{area.min.x, dropY - half}, {area.max.x, dropY + half}});
            std::optional<std::string> fault = findAreaCover(outline, drops);
            // The gap test makes sense only for an area that is clear of terrain, so it runs
            // second. Either fault is reported once, for the highest view that shows it.
            if (!fault) fault = findEnclosureGap(outline, drops);
            if (fault && !dropsReported) {
                fail(std::string(level_paths::kDownLine),
                     fmt::format("with the view followed down to y {:.2f}, drops start at y {:.2f} and do not land "
                                 "inside the board: {}",
                                 view, dropY, *fault));
                dropsReported = true;
            }
            const bool seen = std::any_of(tiles.begin(), tiles.end(), [&](float y) {
                return view - rules_.viewBand < y && y < view + rules_.viewBand;
            });
            if (!seen && !tilesReported) {
                fail(std::string(level_paths::kTilemap),
                     fmt::format("no tile lies in the view at y {:.2f}; in-view random points need one", view));
                tilesReported = true;
            }
            if (view <= bottomView) break;
        }
    }

    const Template& t_;
    const LevelRules& rules_;
    const TemplateNode* root_ = nullptr;
    const nlohmann::json* fields_ = nullptr;
    LevelSetting s_;
    // Kind and colour of each readable piece under AllBall, plus what honeycombs release; filled
    // by collectPlaced and possibly listing the same pair many times.
    std::vector<std::pair<BallType, SortType>> placed_;
    std::vector<LevelIssue> issues_;
};

// Expects ascending numbers. j runs to the end of each unbroken stretch, so 3, 4, 5, 9 becomes
// "3-5, 9".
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

// Sets the spread and radius; the other rules keep the defaults of LevelRules. These two widen the
// drop area in clusterReach, and the radius also shifts the lowest view in checkScrolling.
LevelRules gameLevelRules() {
    LevelRules r;
    r.dropSpread = {1.2f, 0.4f};
    r.pieceRadius = 0.37f;
    return r;
}

std::vector<LevelIssue> validateLevel(const Template& t, const LevelRules& rules) { return LevelCheck(t, rules).run(); }

// Starts at 1 for the opening stage. Furnaces count wherever they are in the tree, hard candies
// with NextStep only directly under AllBall. Nothing is validated, so a furnace with a bad NowStep
// adds a stage too.
int reachableStages(const TemplateNode& root) {
    int stages = 1;
    eachNode(root, [&](const TemplateNode& n) {
        if (n.component(kFurnace)) ++stages;
    });
    const TemplateNode* all = root.find(level_paths::kAllBall);
    if (!all) return stages;
    for (const TemplateNode& piece : all->children)
        for (const TemplateComponent& c : piece.components)
            if (c.type == ballTypeName(BallType::SizeBall) && c.fields.value("NextStep", false)) ++stages;
    return stages;
}

// first and last are both included, and a range with first above last asks for nothing. A sheet
// that cannot be opened gives sheetFound false and no issue, which leaves the judgement to the
// caller.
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
            // The first record that is not blank is taken as the header; it fixes the ID column
            // and is not read as data.
            if (idColumn < 0) {
                auto it = std::find(cells.begin(), cells.end(), std::string_view("ID"));
                if (it == cells.end()) {
                    out.issues.push_back({file, "ID", "the sheet has no ID column"});
                    return out;
                }
                idColumn = static_cast<int>(it - cells.begin());
                continue;
            }
            // A record too short to reach the ID column is skipped without an issue.
            if (idColumn >= static_cast<int>(cells.size())) continue;
            const std::string_view cell = cells[static_cast<size_t>(idColumn)];
            int id = 0;
            auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), id);
            // Both tests are needed: from_chars stops quietly at the first foreign character, so
            // "12a" parses as 12 with no error but ends before the cell does. An empty cell and a
            // number too large for int fail through ec.
            if (ec != std::errc{} || end != cell.data() + cell.size()) {
                out.issues.push_back({file, fmt::format("ID (row {})", csv.recordNumber()), "not a whole number"});
                continue;
            }
            ids.insert(id);
        }
    } catch (const CsvError& e) {
        // After a syntax error the IDs gathered so far are incomplete, so the function returns
        // before it would call rows missing that may stand further down.
        out.issues.push_back({file, fmt::format("line {}", e.line), e.message});
        return out;
    }
    std::vector<int> missing;
    // Counting upward keeps the list in the order describeMissing needs.
    for (int n = first; n <= last; ++n)
        if (!ids.count(n)) missing.push_back(n);
    if (!missing.empty())
        out.issues.push_back({file, "ID", "no star-score row for the templates " + describeMissing(missing)});
    return out;
}

}  // namespace wex
