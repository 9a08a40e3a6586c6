// The shipped level templates: every one the game can load passes the validator and builds; the
// scrolling boards and the placed bombs hold what the camera follow and the bombs rely on, and
// play so on the real engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "foundation/ui/ui_root.h"
#include "gameplay/camera/camera_manager.h"
#include "gameplay/camera/rig_components.h"
#include "gameplay/level/board_fixture.h"
#include "gameplay/level/level_components.h"
#include "gameplay/level/level_setting.h"
#include "gameplay/level/level_validator.h"
#include "gameplay/pieces/piece_components.h"
#include "gameplay/props/eliminat_bomb.h"
#include "gameplay/props/prop_components.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/template_library.h"
#include "platform/camera/camera.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "stand_in_pieces.h"

using namespace wex;
using namespace wex::testing;

namespace {

constexpr int kTemplates = 315;
const std::filesystem::path kAssets = WEX_ASSETS_DIR;

std::string levelPath(int n) { return "Level/Level" + std::to_string(n); }

// The game's drop scatter and piece radius, mirrored from the scene (GameManager batchx, radius).
constexpr float kWallX = 3.55f, kBatchX = 1.2f, kPieceRadius = 0.37f, kCameraOffset = 5, kViewHalf = 6.67f;

nlohmann::json levelJson(int n) {
    std::ifstream in(kAssets / "Level" / ("Level" + std::to_string(n) + ".json"));
    return nlohmann::json::parse(in);
}

const nlohmann::json& setting(const nlohmann::json& level) { return level["components"][0]["fields"]; }

nlohmann::json& childNamed(nlohmann::json& node, const std::string& name) {
    for (nlohmann::json& c : node["children"])
        if (c["name"] == name) return c;
    throw std::runtime_error("no child " + name);
}
const nlohmann::json& childNamed(const nlohmann::json& node, const std::string& name) {
    return childNamed(const_cast<nlohmann::json&>(node), name);
}

const nlohmann::json& terrainPoints(const nlohmann::json& level) {
    return childNamed(childNamed(level, "Terrain"), "DX")["components"][0]["fields"]["points"];
}
float floorOf(const nlohmann::json& level) {
    float low = 1e9f;
    for (const auto& p : terrainPoints(level)) low = std::min(low, p[1].get<float>());
    return low;
}

bool hasComponent(const nlohmann::json& node, const std::string& type) {
    for (const auto& c : node.value("components", nlohmann::json::array()))
        if (c["type"] == type) return true;
    return false;
}

// Templates whose level scrolls, and templates that place bombs.
std::vector<int> templatesWhere(const std::function<bool(const nlohmann::json&)>& pick) {
    static const std::vector<nlohmann::json> all = [] {
        std::vector<nlohmann::json> v;
        for (int n = 1; n <= kTemplates; ++n) v.push_back(levelJson(n));
        return v;
    }();
    std::vector<int> out;
    for (int n = 1; n <= kTemplates; ++n)
        if (pick(all[static_cast<size_t>(n - 1)])) out.push_back(n);
    return out;
}
bool scrolls(const nlohmann::json& level) { return setting(level).value("needMoveCamera", false); }
bool placesBombs(const nlohmann::json& level) {
    for (const auto& piece : childNamed(level, "AllBall")["children"])
        if (hasComponent(piece, "EliminatBomb")) return true;
    return false;
}
const std::vector<int>& scrollingTemplates() {
    static const std::vector<int> v = templatesWhere(scrolls);
    return v;
}
const std::vector<int>& bombTemplates() {
    static const std::vector<int> v = templatesWhere(placesBombs);
    return v;
}

// Whether the level uses a spawn entry, a placed piece's component or a root child of the name.
bool dropsSpecial(const nlohmann::json& level, const std::string& kind) {
    for (const auto& w : setting(level)["ballWeights"])
        if (w.value("isSpecialDown", false) && w["ballType"] == kind) return true;
    return false;
}
bool placesComponent(const nlohmann::json& level, const std::string& type) {
    for (const auto& piece : childNamed(level, "AllBall")["children"])
        if (hasComponent(piece, type)) return true;
    return false;
}
bool hasRootChild(const nlohmann::json& level, const std::string& name) {
    for (const auto& c : level["children"])
        if (c["name"] == name) return true;
    return false;
}

// The lesson levels 1 to 5 are laid out for the tutorial's lessons, not by the mechanics' placers:
// level 5's vortex ball rests on its marked group over a goal line, with the first board dropped.
bool lessonLevel(const nlohmann::json& level) {
    const std::string name = level.value("name", "");
    return name.size() == 6 && name.rfind("Level", 0) == 0 && name[5] >= '1' && name[5] <= '5';
}

// One board mechanic of the shipped levels and how to tell a template that uses it.
struct Mechanic {
    const char* name;
    std::function<bool(const nlohmann::json&)> uses;
    friend void PrintTo(const Mechanic& m, std::ostream* os) { *os << m.name; }
};
const Mechanic kMechanics[] = {
    {"Chocolate", [](const nlohmann::json& l) { return dropsSpecial(l, "Chocolate"); }},
    {"CornKernel", [](const nlohmann::json& l) { return dropsSpecial(l, "CornKernel"); }},
    {"CandyCoat", [](const nlohmann::json& l) { return dropsSpecial(l, "CandyCoat"); }},
    {"FreezeBall", [](const nlohmann::json& l) { return dropsSpecial(l, "FreezeBall"); }},
    {"Dye", [](const nlohmann::json& l) { return dropsSpecial(l, "Dye"); }},
    {"SugarCube", [](const nlohmann::json& l) { return dropsSpecial(l, "SugarCube"); }},
    {"SizeBall", [](const nlohmann::json& l) { return placesComponent(l, "SizeBall"); }},
    {"Hive", [](const nlohmann::json& l) { return placesComponent(l, "Hive"); }},
    {"BlackCloud", [](const nlohmann::json& l) { return placesComponent(l, "BlackCloud"); }},
    {"GreenBomb", [](const nlohmann::json& l) { return placesComponent(l, "GreenElimiat"); }},
    {"GoalLine", [](const nlohmann::json& l) { return placesComponent(l, "Arrive") && !lessonLevel(l); }},
    {"Water", [](const nlohmann::json& l) { return dropsSpecial(l, "Soda"); }},
    {"Furnace", [](const nlohmann::json& l) { return hasRootChild(l, "Furnace"); }},
};

const std::vector<int>& templatesOf(const Mechanic& m) {
    static std::map<std::string, std::vector<int>> cache;
    auto it = cache.find(m.name);
    if (it == cache.end()) it = cache.emplace(m.name, templatesWhere(m.uses)).first;
    return it->second;
}

class ShippedLevels : public ::testing::Test {
protected:
    void SetUp() override {
        // The real readers of every piece, prop and rig component the templates name; colour
        // balls are stood in for, as building them needs the level engine.
        registerPieceComponents();
        registerRigComponents();
        registerPropComponents();
        ComponentRegistry::remove("ColorBall");
        pieces.emplace();
        lib.setRoot(kAssets);
    }
    std::optional<StandInPieces> pieces;
    World world;
    TemplateLibrary& lib = world.service<TemplateLibrary>();
};

TEST_F(ShippedLevels, EveryTemplatePassesTheValidatorWithTheGamesSceneValues) {
    for (int n = 1; n <= kTemplates; ++n) {
        ASSERT_TRUE(lib.exists(levelPath(n))) << levelPath(n);
        for (const LevelIssue& i : validateLevel(*lib.load(levelPath(n)), gameLevelRules())) ADD_FAILURE() << i.text();
    }
}

TEST_F(ShippedLevels, ClusteredDropsStayInsideTheWallsOfEveryBoard) {
    for (int n = 1; n <= kTemplates; ++n) {
        const nlohmann::json level = levelJson(n);
        const nlohmann::json& down = childNamed(childNamed(level, "DownPoint"), "DownLine");
        const float half = down["components"][0]["fields"]["size"][0].get<float>() / 2;
        EXPECT_LE(half + kBatchX + kPieceRadius, kWallX) << n;
    }
}

// A scrolling board reaches below the first screen, its first board lies placed at rest at the
// bottom (a dropped one would still be falling when the intro looks for the lowest ball), the
// view at its lowest still shows the floor, and a tile is in view at every height on the way.
TEST_F(ShippedLevels, ScrollingBoardsAreDeeperThanOneScreenWithTheirFirstBoardPlaced) {
    const std::vector<int>& scrolling = scrollingTemplates();
    ASSERT_GE(scrolling.size(), 10u);
    EXPECT_GE(scrolling.front(), 51);
    for (int n : scrolling) {
        const nlohmann::json level = levelJson(n);
        const float floor = floorOf(level);
        EXPECT_LT(floor, -kViewHalf) << n << ": the board fits one screen";
        EXPECT_FALSE(setting(level).value("startDownBall", true)) << n;
        int balls = 0;
        float lowest = 1e9f;
        for (const auto& piece : childNamed(level, "AllBall")["children"]) {
            if (!hasComponent(piece, "ColorBall")) continue;
            ++balls;
            lowest = std::min(lowest, piece["transform"]["position"][1].get<float>());
        }
        EXPECT_GE(balls, setting(level)["fallAllBall"].get<int>()) << n;
        const float lowestView = lowest + kCameraOffset;
        EXPECT_LT(lowestView, -1) << n << ": the view would hardly move";
        EXPECT_LT(lowestView - kViewHalf, floor) << n << ": the floor is below the lowest view";
        std::vector<float> tiles;
        for (const auto& t : childNamed(childNamed(level, "DefualGrid"), "Tilemap")["children"])
            tiles.push_back(t["transform"]["position"][1].get<float>());
        for (float view = 0; view >= lowestView; view -= 0.5f)
            EXPECT_TRUE(std::any_of(tiles.begin(), tiles.end(), [&](float y) { return std::abs(y - view) < 6; }))
                << n << ": no tile in the view at " << view;
    }
}

// Each bomb is the pool's red bomb with a gear of 1 to 3, resting between the walls, clear of
// the terrain and of the other pieces.
TEST_F(ShippedLevels, PlacedBombsAreRedBombsOfGearOneToThreeOnTheBoard) {
    const std::vector<int>& withBombs = bombTemplates();
    ASSERT_GE(withBombs.size(), 10u);
    for (int n : withBombs) {
        const nlohmann::json level = levelJson(n);
        const float floor = floorOf(level);
        for (const auto& piece : childNamed(level, "AllBall")["children"]) {
            if (!hasComponent(piece, "EliminatBomb")) continue;
            const nlohmann::json& f = piece["components"][0]["fields"];
            EXPECT_EQ(piece["tag"], "Prop") << n;
            EXPECT_EQ(f["PropType"], "Red") << n;
            EXPECT_GE(f["Gear"].get<int>(), 1) << n;
            EXPECT_LE(f["Gear"].get<int>(), 3) << n;
            const float x = piece["transform"]["position"][0].get<float>();
            const float y = piece["transform"]["position"][1].get<float>();
            const float r = 0.3f * piece["transform"]["scale"].get<float>();
            EXPECT_LE(std::abs(x) + r, kWallX) << n << ": the bomb is inside a wall";
            EXPECT_GE(y - r, floor - 1e-3f) << n << ": the bomb is below the floor";
            EXPECT_LT(y, 0) << n << ": the bomb does not lie on the board's floor";
        }
    }
}

// Every board mechanic whose game code exists is in the shipped levels, from its first template.
TEST_F(ShippedLevels, EveryBoardMechanicIsShipped) {
    const std::map<std::string, int> first{{"GoalLine", 31}, {"Water", 41}, {"Furnace", 61}, {"GreenBomb", 26}};
    for (const Mechanic& m : kMechanics) {
        ASSERT_GE(templatesOf(m).size(), 2u) << m.name;
        const auto it = first.find(m.name);
        EXPECT_GE(templatesOf(m).front(), it == first.end() ? 21 : it->second) << m.name << " comes in too early";
    }
}

// A water level's walls and tiles reach as high as all its soda cans lift the view, a goal-line
// level's pieces start above the line on a placed first board, and a furnace level holds its
// first board on the chain above a lower chamber in the same view.
TEST_F(ShippedLevels, WaterGoalLineAndFurnaceLevelsAreBuiltForTheirViews) {
    for (int n : templatesOf(kMechanics[11])) {
        const nlohmann::json level = levelJson(n);
        const nlohmann::json& s = setting(level);
        EXPECT_TRUE(s["haveWater"].get<bool>()) << n;
        float lift = 0;
        for (const auto& w : s["ballWeights"])
            if (w["ballType"] == "Soda") lift = w["fixNum"].get<float>() * s["riseNum"].get<float>();
        float top = -1e9f;
        for (const auto& p : terrainPoints(level)) top = std::max(top, p[1].get<float>());
        EXPECT_GE(top, 9.5f + lift - 1e-3f) << n << ": the walls end below the raised view";
        float highestTile = -1e9f;
        for (const auto& t : childNamed(childNamed(level, "DefualGrid"), "Tilemap")["children"])
            highestTile = std::max(highestTile, t["transform"]["position"][1].get<float>());
        EXPECT_GT(highestTile, lift) << n << ": no tile in the raised view";
    }
    for (int n : templatesOf(kMechanics[10])) {
        const nlohmann::json level = levelJson(n);
        EXPECT_FALSE(setting(level)["startDownBall"].get<bool>()) << n;
        EXPECT_EQ(setting(level)["passLine"], "PassLine") << n;
        const float line = childNamed(level, "PassLine")["transform"]["position"][1].get<float>();
        for (const auto& piece : childNamed(level, "AllBall")["children"]) {
            if (hasComponent(piece, "Arrive")) {
                EXPECT_GT(piece["transform"]["position"][1].get<float>(), line + 1.0f) << n;
            }
        }
    }
    // The view stays where it is when a furnace opens its chain, so both chambers lie in it: the
    // chain leaves room for rows of pieces under it, and the board that drops stays in view.
    for (int n : templatesOf(kMechanics[12])) {
        const nlohmann::json level = levelJson(n);
        const auto& stages = childNamed(level, "CameraPoint")["children"];
        ASSERT_EQ(stages.size(), 2u) << n;
        for (const auto& stage : stages) {
            const float y = stage.contains("transform") ? stage["transform"]["position"][1].get<float>() : 0.0f;
            EXPECT_FLOAT_EQ(y, 0) << n << ": a stage's view away from the first";
        }
        const float floor = floorOf(level);
        const float chain = childNamed(level, "Chain")["transform"]["position"][1].get<float>();
        EXPECT_GT(floor, -kViewHalf) << n << ": the lower chamber's floor is out of view";
        EXPECT_GT(chain - floor, 4 * kPieceRadius) << n << ": no room under the chain";
        EXPECT_LT(chain, 0) << n << ": the first chamber is too shallow";
        EXPECT_EQ(setting(level)["downPos"].size(), 2u) << n;
    }
}

// The level drops its special pieces with a dropped first board and only tops up the ones that
// leave, so a board whose first board lies placed (a deep board, a goal line) never gets one: no
// such level may list a special drop, or a target it brings would wait for ever.
TEST_F(ShippedLevels, NoPlacedFirstBoardWaitsForASpecialDrop) {
    int placedFirst = 0;
    for (int n = 1; n <= kTemplates; ++n) {
        const nlohmann::json level = levelJson(n);
        if (setting(level).value("startDownBall", true)) continue;
        ++placedFirst;
        for (const auto& w : setting(level)["ballWeights"])
            EXPECT_FALSE(w.value("isSpecialDown", false)) << n << ": " << w["ballType"] << " never drops";
    }
    EXPECT_GE(placedFirst, 10) << "the deep and goal-line boards place their first board";
}

// The validator's checks of the new mechanics, each shown on a shipped level broken one way.
struct BrokenShipped {
    const char* name;
    bool scrolling;  // break a scrolling level, else a level with bombs
    std::function<void(nlohmann::json&)> breakIt;
    const char* field;
    const char* message;
};

nlohmann::json& firstBomb(nlohmann::json& level) {
    for (nlohmann::json& piece : childNamed(level, "AllBall")["children"])
        if (hasComponent(piece, "EliminatBomb")) return piece;
    throw std::runtime_error("no bomb");
}

class ShippedLevelFault : public ::testing::TestWithParam<BrokenShipped> {};

TEST_P(ShippedLevelFault, IsReported) {
    registerLevelComponents();
    const std::vector<int>& picked = GetParam().scrolling ? scrollingTemplates() : bombTemplates();
    ASSERT_FALSE(picked.empty());
    const int n = picked.front();
    nlohmann::json level = levelJson(n);
    ASSERT_TRUE(validateLevel(*Template::fromJson(levelPath(n), level), gameLevelRules()).empty());
    GetParam().breakIt(level);
    const auto issues = validateLevel(*Template::fromJson(levelPath(n), level), gameLevelRules());
    std::string all;
    bool found = false;
    for (const LevelIssue& i : issues) {
        all += i.text() + "\n";
        if (i.field == GetParam().field && i.message.find(GetParam().message) != std::string::npos) found = true;
    }
    EXPECT_TRUE(found) << "expected " << GetParam().field << ": " << GetParam().message << "\ngot:\n" << all;
}

const BrokenShipped kBrokenShipped[] = {
    {"a drop area as wide as the board",
     false,
     [](nlohmann::json& l) {
         childNamed(childNamed(l, "DownPoint"), "DownLine")["components"][0]["fields"]["size"][0] = 6.2;
     },
     "DownPoint/DownLine", "clustered drops"},
    {"a bomb pushed into the right wall", false,
     [](nlohmann::json& l) { firstBomb(l)["transform"]["position"][0] = 3.4; }, "AllBall/Bomb0", "into the terrain"},
    {"a bomb outside the board", false,
     [](nlohmann::json& l) { firstBomb(l)["transform"]["position"] = {5.0, 0.0}; }, "AllBall/Bomb0", "outside the board"},
    {"a bomb of gear 4", false, [](nlohmann::json& l) { firstBomb(l)["components"][0]["fields"]["Gear"] = 4; },
     "AllBall/Bomb0.EliminatBomb.Gear", "gear 4"},
    {"a bomb without its gear visuals", false, [](nlohmann::json& l) { firstBomb(l)["children"] = nlohmann::json::array(); },
     "AllBall/Bomb0", "three gear visuals"},
    {"a bomb without the prop tag", false, [](nlohmann::json& l) { firstBomb(l)["tag"] = "Ball"; }, "AllBall/Bomb0.tag", "the tag \"Prop\""},
    {"a scrolling level on a board of one screen", true,
     [](nlohmann::json& l) {
         for (auto& p : childNamed(childNamed(l, "Terrain"), "DX")["components"][0]["fields"]["points"])
             if (p[1].get<float>() < 0) p[1] = -4.0;
     },
     "LevelSetting.needMoveCamera", "never follows it down"},
    {"a scrolling level whose tiles stop above the bottom view", true,
     [](nlohmann::json& l) {
         auto& tiles = childNamed(childNamed(l, "DefualGrid"), "Tilemap")["children"];
         nlohmann::json kept = nlohmann::json::array();
         for (auto& t : tiles)
             if (t["transform"]["position"][1].get<float>() > 5) kept.push_back(t);
         tiles = kept;
     },
     "DefualGrid/Tilemap", "no tile lies in the view"},
    {"a scrolling level whose first board neither drops nor lies placed", true,
     [](nlohmann::json& l) {
         auto& pieces = childNamed(l, "AllBall")["children"];
         nlohmann::json kept = nlohmann::json::array();
         for (auto& p : pieces)
             if (!hasComponent(p, "ColorBall")) kept.push_back(p);
         pieces = kept;
     },
     "LevelSetting.startDownBall", "must place its colour balls"},
    {"a scrolling level whose walls narrow where the followed view drops", true,
     [](nlohmann::json& l) {
         // A ledge on the right wall at a height drops start from once the view has followed down.
         nlohmann::json shelf = {{"type", "BoxCollider2D"}, {"fields", {{"size", {1.0, 0.2}}, {"offset", {3.0, 3.5}}}}};
         childNamed(childNamed(l, "Terrain"), "DX")["components"].push_back(shelf);
     },
     "DownPoint/DownLine", "do not land inside the board"},
};

INSTANTIATE_TEST_SUITE_P(Broken, ShippedLevelFault, ::testing::ValuesIn(kBrokenShipped),
                         [](const auto& info) {
                             std::string s = info.param.name;
                             for (char& c : s)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return s;
                         });

TEST_F(ShippedLevels, EveryTemplateBuildsWithItsAnchorsBound) {
    for (int n = 1; n <= kTemplates; ++n) {
        GameObject* root = lib.instantiate(levelPath(n));
        ASSERT_NE(root, nullptr);
        auto* ls = root->GetComponent<LevelSetting>();
        ASSERT_NE(ls, nullptr) << n;
        EXPECT_TRUE(ls->AllBallParent && ls->CameraParent) << n;
        ASSERT_FALSE(ls->downPos.empty()) << n;
        EXPECT_TRUE(ls->downPos[0].nowPos.at(0)) << n;
        world.destroy(root);
        world.tick();
    }
}

TEST_F(ShippedLevels, TheEarlyLevelsAreGentlerThanTheLateOnes) {
    struct Shape {
        size_t colours, targets;
        int fall;
    };
    auto read = [&](int n) {
        auto t = lib.load(levelPath(n));
        LevelSetting ls;
        ComponentRegistry::readDetached(*t, t->root(), ls);
        return Shape{ls.ballWeights.size(), ls.cc.size(), ls.fallAllBall};
    };
    for (int n = 1; n <= 5; ++n) EXPECT_LE(read(n).colours, 4u) << n;
    const Shape first = read(1), last = read(kTemplates);
    EXPECT_LT(first.colours, last.colours);
    EXPECT_LT(first.targets, last.targets);
    EXPECT_LT(first.fall, last.fall);
}

TEST_F(ShippedLevels, EveryTemplateNumberHasAStarScoreRow) {
    const auto sheet = kAssets / "tables" / "GameValue" / "StarScore.csv";
    const StarScoreCheck r = checkStarScoreRows(sheet, 1, kTemplates);
    if (!r.sheetFound) GTEST_SKIP() << "no star-score sheet at " << sheet << "; the check runs once it is there";
    for (const LevelIssue& i : r.issues) ADD_FAILURE() << i.text();
}

// The raffle levels of the star-score sheet, read from its ID and raffle columns.
std::vector<int> raffleLevels(const std::filesystem::path& sheet) {
    std::ifstream in(sheet);
    std::string line;
    std::getline(in, line);
    std::vector<std::string> header;
    for (std::size_t at = 0; at <= line.size();) {
        std::size_t comma = std::min(line.find(',', at), line.size());
        header.push_back(line.substr(at, comma - at));
        at = comma + 1;
    }
    const auto column = [&](const std::string& name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    const std::size_t id = column("ID"), raffle = column("raffle");
    std::vector<int> out;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        for (std::size_t at = 0; at <= line.size();) {
            std::size_t comma = std::min(line.find(',', at), line.size());
            cells.push_back(line.substr(at, comma - at));
            at = comma + 1;
        }
        if (cells.size() > std::max(id, raffle) && cells[raffle] == "1") out.push_back(std::stoi(cells[id]));
    }
    return out;
}

int ticketsIn(const nlohmann::json& level) {
    int n = 0;
    for (const nlohmann::json& piece : childNamed(level, "AllBall")["children"])
        for (const nlohmann::json& c : piece["components"])
            if (c["type"] == "TicketBall") ++n;
    return n;
}

// A ticket level pays its ticket through the ticket ball the player taps: each raffle level of
// the sheet holds exactly one, dropped in from inside the walls, and no other level holds any.
TEST_F(ShippedLevels, EveryRaffleLevelOfTheSheetHoldsOneTicketBallAndNoOtherLevelDoes) {
    const auto sheet = kAssets / "tables" / "GameValue" / "StarScore.csv";
    const std::vector<int> raffle = raffleLevels(sheet);
    ASSERT_GE(raffle.size(), 10u) << "the sheet marks raffle levels";
    for (int n = 1; n <= kTemplates; ++n) {
        SCOPED_TRACE(levelPath(n));
        const nlohmann::json level = levelJson(n);
        const bool isRaffle = std::find(raffle.begin(), raffle.end(), n) != raffle.end();
        ASSERT_EQ(ticketsIn(level), isRaffle ? 1 : 0);
        if (!isRaffle) continue;
        for (const nlohmann::json& piece : childNamed(level, "AllBall")["children"])
            if (piece["name"] == "Ticket") {
                const float x = piece["transform"]["position"][0];
                EXPECT_LT(std::abs(x) + kPieceRadius, kWallX) << "inside the walls";
            }
    }
}

// Shipped levels played on the real engine and Box2D with the scene's camera rig and the bombs.
class ShippedBoard : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        registerPropComponents();
        PropManger::Instance().Init();
        PropManger::Instance().ReadyNum = 0;
        registerCameraComponents();
        UIRoot::onStarted = nullptr;
        GameObject* mask = world.createObject("Mask");
        mask->SetActive(false);
        UIRoot::Instance().mask = &mask->transform();
        GameObject* rig = world.createObject("CameraRig");
        rig->transform().setPosition(Vec3{0, 0, CameraManager::kViewZ});
        GameObject* camObj = world.createObject("Main Camera", rig);
        camObj->setTag(std::string(Camera::kMainTag));
        camObj->AddComponent<Camera>().setOrthographicSize(kViewHalf);
        world.createObject("PropMask", camObj)->SetActive(false);
        world.createObject("Sky", camObj);
        GameObject* line = world.createObject("DownLine", camObj);
        line->SetActive(false);
        line->AddComponent<EliminateLine>();
        camObj->AddComponent<CameraManager>().cameraOffset = kCameraOffset;
        root = &rig->transform();
        world.tick();
    }

    float rigY() const { return root->position().y; }
    float lowestBallY() {
        Transform* t = gm->GetBestDownPos();
        return t ? t->position().y : 1e9f;
    }
    // Every colour ball lies between the walls above the floor (none fell off the board).
    void expectBallsOnTheBoard(float floor, const char* when) {
        for (ColorBall* b : world.findObjectsOfType<ColorBall>()) {
            const Vec3 p = b->transform().position();
            EXPECT_LT(std::abs(p.x), kWallX) << when;
            EXPECT_GT(p.y, floor - 0.2f) << when;  // the terrain sits 0.1 lower on the design screen
        }
    }

    Transform* root = nullptr;
};

TEST_F(ShippedBoard, TheViewFollowsAScrollingBoardDownAndItsRefillsLandInsideTheWalls) {
    ASSERT_FALSE(scrollingTemplates().empty());
    const int n = scrollingTemplates().front();
    const float floor = floorOf(levelJson(n));
    loadLevel(n);
    const int fall = gm->level->fallAllBall;
    world.runFor(0.5);
    EXPECT_FLOAT_EQ(rigY(), 0) << "the intro waits 1.5 s";
    world.runFor(3.5);
    EXPECT_LT(rigY(), -3.0f) << "the view did not go down the deep board";
    EXPECT_NEAR(rigY(), lowestBallY() + kCameraOffset, 0.05f) << "the view is not on the lowest colour ball";
    expectBallsOnTheBoard(floor, "after the intro");

    const float settled = rigY();
    for (int tap = 0; tap < 3; ++tap) {
        gm->RunIdleHint();
        ASSERT_GE(gm->tempMaxNumberBall.size(), 2u) << "no group on the board";
        gm->TapAt(gm->tempMaxNumberBall.front()->transform().position().xy());
        float highest = rigY();
        for (int i = 0; i < 40; ++i) {
            world.runFor(0.2);
            highest = std::max(highest, rigY());
        }
        EXPECT_LE(highest, settled + 1e-3f) << "the follow moved the view up";
        expectBallsOnTheBoard(floor, "after a refill");
        EXPECT_GE(liveColourBalls(), fall) << "the board did not refill";
        EXPECT_FALSE(CameraManager::Instance().CanMoveCamera) << "the follow did not stop";
        EXPECT_GE(rigY(), lowestBallY() + kCameraOffset - 0.05f) << "the view went below its target";
    }
}

TEST_F(ShippedBoard, APlacedBombInitialisesItselfAndIsDestroyedWhenItGoesOff) {
    ASSERT_FALSE(bombTemplates().empty());
    const int n = bombTemplates().front();
    loadLevel(n);
    world.runFor(3.0);
    std::vector<EliminatBomb*> bombs = world.findObjectsOfType<EliminatBomb>();
    ASSERT_FALSE(bombs.empty());
    for (EliminatBomb* b : bombs) {
        EXPECT_TRUE(b->des) << "a placed bomb marks itself for destruction";
        EXPECT_TRUE(std::any_of(PropManger::Instance().allProp.begin(), PropManger::Instance().allProp.end(),
                                [&](const Ref<Prop>& r) { return r.get() == b; }))
            << "a placed bomb joins the live props";
        EXPECT_LT(std::abs(b->transform().position().x), kWallX);
    }
    EliminatBomb* bomb = bombs.front();
    const Ref<GameObject> object(&bomb->gameObject());
    gm->TapAt(bomb->transform().position().xy());
    world.runFor(3.0);
    EXPECT_FALSE(object) << "a placed bomb is destroyed when it goes off, not returned to a pool";
    for (const Ref<Prop>& r : PropManger::Instance().allProp) EXPECT_NE(r.get(), static_cast<Prop*>(bomb));
}

// The first shipped level of each board mechanic, played on the real engine for a few seconds by
// the greedy bot's rule (tap the largest group once the board settles): it loads, its pieces
// start and take hits, and nothing in it writes an error to the log.
constexpr std::string_view kNoHudFlight = "没有界面根节点";

class ShippedMechanicPlay : public ShippedBoard, public ::testing::WithParamInterface<Mechanic> {};

TEST_P(ShippedMechanicPlay, LoadsAndPlaysWithoutErrors) {
    const std::vector<int>& uses = templatesOf(GetParam());
    ASSERT_FALSE(uses.empty());
    const int n = uses.front();
    SCOPED_TRACE("template " + std::to_string(n));
    log::Capture log;
    loadLevel(n);
    world.runFor(2.5);
    int taps = 0;
    for (int i = 0; i < 4; ++i) {
        gm->RunIdleHint();
        if (gm->tempMaxNumberBall.size() >= 2) {
            gm->TapAt(gm->tempMaxNumberBall.front()->transform().position().xy());
            ++taps;
        }
        world.runFor(1.5);
    }
    EXPECT_GE(taps, 2) << "the board offered no group to tap";
    EXPECT_LT(gm->RemainingSteps.value(), gm->level->RemainingSteps);
    // The board has no HUD, so flights to it are called off with an error of their own; any other
    // error is a fault of the level or of a piece in it.
    for (const auto& line : log.lines()) {
        if (line.text.find(kNoHudFlight) == std::string::npos) {
            EXPECT_NE(line.level, log::Level::Error) << line.text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedMechanicPlay, ::testing::ValuesIn(kMechanics),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelGenerator, TheCommittedTemplatesMatchTheGenerator) {
    const auto tool = kAssets.parent_path() / "tools" / "gen_levels.py";
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not available";
    const std::string cmd = "python3 '" + tool.string() + "' --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run python3 tools/gen_levels.py and commit the templates";
}

}  // namespace
