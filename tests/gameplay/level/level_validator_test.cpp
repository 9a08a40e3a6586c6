/*
 * Checks the level validator from both sides: complete levels must give no issue, and a valid
 * level with one edit must give an issue with the expected field and message. The broken levels
 * sit in one table, kBroken, and run through a single parameterized test; each entry edits a fresh
 * copy of the fixture's level. Further tests cover the rules a caller can extend, the count of
 * reachable stages and the star-score sheet, which is checked apart from the level files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "gameplay/level/level_setting.h"
#include "gameplay/level/level_validator.h"
#include "level_fixture.h"

using namespace wex;
using namespace wex::testing;
using nlohmann::json;

namespace {

// Serves as failure output. GoogleTest evaluates what is streamed into an assertion only when it
// fails, so a joined(validate(level)) behind one costs nothing on a pass.
std::string joined(const std::vector<LevelIssue>& issues) {
    std::string out;
    for (const auto& i : issues) out += i.text() + "\n";
    return out;
}

// A special drop with its count, view number and drop area filled in, so that a case can go wrong
// in the kind, the colour or one added field alone. Appended to the fixture's three weights, the
// first such entry gets index 3, which is the index the expected field names use.
json specialEntry(const char* kind, const char* colour) {
    return {{"ballType", kind},       {"colorType", colour},
            {"fixNum", 5},            {"isSpecialDown", true},
            {"specialDown", {"DownPoint/DownLine"}}, {"viewNum", 2}};
}

// Takes the component and the kind separately because the two can be spelled differently: a Corn
// component carries PopCorn, a SodaBall carries Soda. The component order matters, since cases
// edit the piece's fields at index 0, the collider at 1 and the body at 2.
json placedPiece(const char* component, const char* kind, const char* colour, float x, float y) {
    return {{"name", "Piece"},
            {"tag", "Ball"},
            {"layer", 8},
            {"transform", {{"position", {x, y}}, {"scale", 0.5}}},
            {"components",
             {{{"type", component}, {"fields", {{"ballType", kind}, {"sort", colour}}}},
              {{"type", "CircleCollider2D"}, {"fields", {{"radius", 0.74}}}},
              {{"type", "Rigidbody2D"}, {"fields", json::object()}}}}};
}

// The trigger box is 0.5 tall and centred on y: at -4.75 it covers -5.0 to -4.5. A placed piece
// has a radius of 0.37 after scaling, so one at y -4.6 overlaps the line while one at y -3 ends at
// -3.37, well above it.
json goalLine(float y) {
    return {{"name", "PassLine"},
            {"transform", {{"position", {0, y}}}},
            {"components",
             {{{"type", "ArriveLine"}},
              {{"type", "BoxCollider2D"}, {"fields", {{"size", {6, 0.5}}, {"isTrigger", true}}}}}}};
}

// Both references are paths from the level's root: texture3D finds the Label child through the
// furnace's own name, while chain needs a separate Chain object that the level has to supply. A
// furnace also adds a stage, so a level that takes one needs a second downPos entry.
json furnace(const char* colour) {
    return {{"name", "Furnace"},
            {"components",
             {{{"type", "Furnace"},
               {"fields",
                {{"NowStep", 0}, {"clearType", colour}, {"num", 10}, {"chain", {"Chain"}}, {"texture3D", "Furnace/Label"}}}}}},
            {"children", {{{"name", "Label"}, {"components", {{{"type", "Text"}}}}}}}};
}

// The template is a temporary that lives until the call returns; the issues come back by value and
// can be kept after it is gone.
std::vector<LevelIssue> validate(const json& level, const LevelRules& rules = {}) {
    return validateLevel(*asTemplate(level), rules);
}

TEST(LevelValidator, TheFixtureLevelPasses) {
    auto issues = validate(validLevel());
    EXPECT_TRUE(issues.empty()) << joined(issues);
}

TEST(LevelValidator, ALevelWithATicketOnTheBoardPasses) {
    json level = validLevel();
    // Index 2 is AllBall. The ticket has the pieces' layer, a circle collider and a body but no
    // "Ball" tag, and still has to pass, unlike a colour ball without the tag.
    level["children"][2]["children"].push_back(
        {{"name", "Ticket"},
         {"layer", 8},
         {"components",
          {{{"type", "TicketBall"}}, {{"type", "CircleCollider2D"}, {"fields", {{"radius", 0.74}}}}, {{"type", "Rigidbody2D"}}}}});
    auto issues = validate(level);
    EXPECT_TRUE(issues.empty()) << joined(issues);
}

// One way to spoil the valid level, with the issue it must cause. The field is compared as a
// whole, the message only in part, so a message can be reworded around the quoted piece without
// touching the table.
struct BrokenCase {
    const char* what;
    std::function<void(json&)> breakIt;
    const char* field;    // the field the issue must name
    const char* message;  // a piece of the message
};

class LevelValidatorFault : public ::testing::TestWithParam<BrokenCase> {};

// One edit may break several rules, so the expected issue only has to be among those reported. The
// file name, however, is checked on each of them.
TEST_P(LevelValidatorFault, NamesTheFileAndTheField) {
    json level = validLevel();
    GetParam().breakIt(level);
    auto issues = validate(level);
    ASSERT_FALSE(issues.empty()) << GetParam().what;
    bool found = false;
    for (const auto& i : issues) {
        EXPECT_EQ(i.file, "Level/Level9.json");
        if (i.field == GetParam().field && i.message.find(GetParam().message) != std::string::npos) found = true;
    }
    EXPECT_TRUE(found) << GetParam().what << ":\n" << joined(issues);
}

// Indices in the expected fields follow from the fixture: three weights (0 to 2), one target (0)
// and one downPos entry (0), so whatever a case appends is reported at 3, 1 or 1.
const BrokenCase kBroken[] = {
    {"no drop range", [](json& l) { settingOf(l)["downRangs"] = json::array(); }, "LevelSetting.downRangs",
     "at least one drop range"},
    {"a batch of zero", [](json& l) { settingOf(l)["downRangs"][1]["batch"] = 0; },
     "LevelSetting.downRangs[1].batch", "at least 1"},
    {"an empty range", [](json& l) { settingOf(l)["downRangs"][0]["maxRang"] = 0; }, "LevelSetting.downRangs[0]",
     "matches no count"},
    {"no weight at all",
     [](json& l) {
         // Setting just one entry to 0 would leave 20 of the total of 30; all three have to go for
         // the sum to reach 0.
         for (auto& e : settingOf(l)["ballWeights"]) e["weights"] = 0;
     },
     "LevelSetting.ballWeights", "add up to 0"},
    {"a weighted fixed entry hides the entries behind it",
     [](json& l) {
         // Keeps the fixture's weight of 10 on an entry that is now fixed, which is the
         // combination being refused.
         settingOf(l)["ballWeights"][0]["isFixNum"] = true;
         settingOf(l)["ballWeights"][0]["fixNum"] = 5;
     },
     "LevelSetting.ballWeights[0].weights", "must weigh 0"},
    {"an entry the draw never reaches",
     [](json& l) {
         // Spells out in full the same entry that the case before makes by editing. The one
         // mistake thus gives two issues: one at the fixed entry 0, and this one at entry 2, which
         // can no longer be drawn.
         settingOf(l)["ballWeights"][0] = {{"ballType", "ColorBall"}, {"colorType", "Red"}, {"isFixNum", true},
                                           {"fixNum", 5}, {"weights", 10}};
     },
     "LevelSetting.ballWeights[2].weights", "never reaches"},
    {"fixed supply larger than the board",
     [](json& l) {
         // The fixed count of 41 is one more than the fixture's fallAllBall of 40.
         settingOf(l)["ballWeights"].push_back(
             {{"ballType", "ColorBall"}, {"colorType", "Pink"}, {"isFixNum", true}, {"fixNum", 41}});
     },
     "LevelSetting.ballWeights", "exceed the board"},
    {"a repeated target",
     [](json& l) { settingOf(l)["cc"].push_back(settingOf(l)["cc"][0]); }, "LevelSetting.cc[1]", "listed twice"},
    {"more targets than the HUD shows",
     [](json& l) {
         // Together with the fixture's Red this makes five targets, one too many. Blue and Green
         // already have weights; Yellow and Orange are given some below, so that those targets do
         // not also fail for never appearing.
         for (const char* c : {"Blue", "Green", "Yellow", "Orange"})
             settingOf(l)["cc"].push_back({{"ballType", "ColorBall"}, {"colorType", c}, {"num", 5}});
         settingOf(l)["ballWeights"].push_back(colourEntry("Yellow", 5));
         settingOf(l)["ballWeights"].push_back(colourEntry("Orange", 5));
     },
     "LevelSetting.cc", "the HUD shows 4"},
    {"no target", [](json& l) { settingOf(l)["cc"] = json::array(); }, "LevelSetting.cc", "at least one target"},
    {"a target that never appears",
     [](json& l) { settingOf(l)["cc"].push_back({{"ballType", "ColorBall"}, {"colorType", "Purple"}, {"num", 3}}); },
     "LevelSetting.cc[1]", "ColorBall_Purple"},
    {"a special drop without an area",
     [](json& l) {
         // Complete apart from specialDown, which is left out.
         settingOf(l)["ballWeights"].push_back({{"ballType", "ColorBall"}, {"colorType", "Red"},
                                                {"isSpecialDown", true}, {"viewNum", 2}, {"fixNum", 4}});
     },
     "LevelSetting.ballWeights[3].specialDown", "needs a drop area"},
    {"a special drop whose area has no sprite",
     [](json& l) {
         // CameraPoint exists, so the path resolves; what it lacks is a SpriteRenderer to take the
         // size of the area from.
         settingOf(l)["ballWeights"].push_back({{"ballType", "ColorBall"}, {"colorType", "Red"},
                                                {"isSpecialDown", true}, {"viewNum", 2}, {"fixNum", 4},
                                                {"specialDown", {"CameraPoint"}}});
     },
     "LevelSetting.ballWeights[3].specialDown[0]", "no sprite size"},
    {"a repeated special drop",
     [](json& l) {
         json special = {{"ballType", "ColorBall"}, {"colorType", "Red"}, {"isSpecialDown", true},
                         {"viewNum", 2}, {"fixNum", 4}, {"specialDown", {"DownPoint/DownLine"}}};
         // The same entry goes in at 3 and 4, and the issue is expected at the later one.
         settingOf(l)["ballWeights"].push_back(special);
         settingOf(l)["ballWeights"].push_back(special);
     },
     "LevelSetting.ballWeights[4]", "listed twice"},
    {"no downPos entry", [](json& l) { settingOf(l)["downPos"] = json::array(); }, "LevelSetting.downPos",
     "reach 1 stages"},
    {"a stage with no position",
     [](json& l) { settingOf(l)["downPos"][0]["nowPos"] = json::array(); }, "LevelSetting.downPos[0].nowPos",
     "at least one drop position"},
    {"a stage position naming nothing",
     [](json& l) { settingOf(l)["downPos"][0]["nowPos"][0] = "DownPoint/Nowhere"; },
     "LevelSetting.downPos[0].nowPos[0]", "names no object"},
    {"a furnace adds a stage the drop positions lack",
     [](json& l) { l["children"][2]["children"].push_back({{"name", "Gate"}, {"components", {{{"type", "Furnace"}}}}}); },
     "LevelSetting.downPos", "reach 2 stages"},
    {"a floor with a hole",
     [](json& l) {
         // The floor is split into two chains with a hole from x -0.5 to 0.5. The expected point
         // is the end of the first chain, where the hole starts.
         terrainOf(l)["components"][0]["fields"]["points"] = {{-3, 6}, {-3, -5}, {-0.5, -5}};
         terrainOf(l)["components"].push_back(
             {{"type", "EdgeCollider2D"}, {"fields", {{"points", {{0.5, -5}, {3, -5}, {3, 6}}}}}});
     },
     "Terrain/DX", "open at (-0.50, -5.00)"},
    {"walls lower than the drop area",
     [](json& l) { terrainOf(l)["components"][0]["fields"]["points"] = {{-3, 4}, {-3, -5}, {3, -5}, {3, 4}}; },
     "Terrain/DX", "open at (-3.00, 4.00)"},
    {"a board with no floor beneath part of the drop area",
     [](json& l) { terrainOf(l)["components"][0]["fields"]["points"] = {{-3, 6}, {-3, -5}, {1, -5}}; },
     "Terrain/DX", "open at (1.00, -5.00)"},
    {"terrain across the drop area",
     [](json& l) {
         // The drop area spans x -2 to 2 and y 3.5 to 4.5, so this line runs through its middle
         // without reaching its sides.
         terrainOf(l)["components"].push_back(
             {{"type", "EdgeCollider2D"}, {"fields", {{"points", {{-1, 4}, {1, 4}}}}}});
     },
     "DownPoint/DownLine", "covered by DX"},
    {"the drop area inside a terrain block",
     [](json& l) {
         // The box covers x -2.5 to 2.5 and y 2.5 to 5.5 and so surrounds the drop area
         // completely. No edge crosses the area; it has to be recognised as lying inside.
         terrainOf(l)["components"].push_back({{"type", "BoxCollider2D"}, {"fields", {{"size", {5, 3}}, {"offset", {0, 4}}}}});
     },
     "DownPoint/DownLine", "covered by DX"},
    {"terrain off its layer", [](json& l) { terrainOf(l)["layer"] = 0; }, "Terrain/DX.layer", "layer 9"},
    {"a drop area without size",
     [](json& l) { l["children"][4]["children"][0]["components"] = json::array(); },
     "DownPoint/DownLine.SpriteRenderer.size", "sprite size"},
    {"a missing child", [](json& l) { l["children"].erase(1); }, "DefualGrid/Tilemap", "missing"},
    {"a placed piece of a kind not built yet",
     [](json& l) {
         l["children"][2]["children"].push_back(
             {{"name", "Choc"}, {"tag", "Ball"}, {"layer", 8},
              {"components", {{{"type", "GreenElimiate"}, {"fields", {{"ballType", "GreenElimiate"}}}},
                              {{"type", "CircleCollider2D"}}}}});
     },
     "AllBall/Choc.GreenElimiate", "cannot be played yet"},
    {"a placed ball without a playable colour",
     [](json& l) { l["children"][2]["children"][0]["components"][0]["fields"]["sort"] = "Coat"; },
     "AllBall/Ball0.ColorBall.sort", "playable colour"},
    {"a placed ball without the piece tag",
     [](json& l) { l["children"][2]["children"][0]["tag"] = "Untagged"; }, "AllBall/Ball0.tag",
     "the tag \"Ball\""},
    {"a spawn entry of a kind not built yet",
     [](json& l) {
         // The same kind as in the placed-piece case above, refused here through the spawn list;
         // KindsCountAsBuiltWhenTheRulesSaySo shows this very entry passing once the rules include
         // the kind.
         settingOf(l)["ballWeights"].push_back({{"ballType", "GreenElimiate"}, {"colorType", "Default"}, {"weights", 2}});
     },
     "LevelSetting.ballWeights[3].ballType", "cannot be played yet"},
    {"a misspelt setting field", [](json& l) { settingOf(l)["fallAllBalls"] = 3; }, "LevelSetting", "fallAllBalls"},
    {"a root named unlike its file", [](json& l) { l["name"] = "Level8"; }, "name", "\"Level8\""},
    {"a target of a chocolate layer no piece counts",
     [](json& l) {
         // Chocolate is supplied, so the target fails by its colour alone: with the same Coat2
         // supply, a target of Chocolate in Default passes in TheBoardMechanicsPassWhenComplete.
         settingOf(l)["ballWeights"].push_back(specialEntry("Chocolate", "Coat2"));
         settingOf(l)["cc"].push_back({{"ballType", "Chocolate"}, {"colorType", "Coat"}, {"num", 3}});
     },
     "LevelSetting.cc[1]", "no piece ever counts Chocolate_Coat"},
    {"a target of ice balls, which count nothing",
     [](json& l) {
         // Supply and target name the same kind and colour, and the target is still refused,
         // because being on the board is not enough: a piece must count towards it.
         settingOf(l)["ballWeights"].push_back(specialEntry("FreezeBall", "Red"));
         settingOf(l)["cc"].push_back({{"ballType", "FreezeBall"}, {"colorType", "Red"}, {"num", 3}});
     },
     "LevelSetting.cc[1]", "no piece ever counts"},
    {"a popcorn target without corn",
     [](json& l) { settingOf(l)["cc"].push_back({{"ballType", "PopCorn"}, {"colorType", "Default"}, {"num", 3}}); },
     "LevelSetting.cc[1]", "ever brings PopCorn_Default"},
    {"a special drop of a kind with no pool template",
     [](json& l) { settingOf(l)["ballWeights"].push_back(specialEntry("Hive", "Default")); },
     "LevelSetting.ballWeights[3].ballType", "no pool template"},
    {"a sugar cube entry with more layers than sprites",
     [](json& l) {
         json e = specialEntry("SugarCube", "Default");
         // One more than the upper limit of three layers.
         e["Gern"] = 4;
         settingOf(l)["ballWeights"].push_back(e);
     },
     "LevelSetting.ballWeights[3].Gern", "1 to 3 layers"},
    {"a soda can in a colour", [](json& l) { settingOf(l)["ballWeights"].push_back(specialEntry("Soda", "Red")); },
     "LevelSetting.ballWeights[3].colorType", "cannot be Red"},
    {"soda cans without the water rig",
     [](json& l) {
         // This case and the next each supply what the other lacks. Here riseNum is above 0 and
         // the Water object is absent.
         settingOf(l)["ballWeights"].push_back(specialEntry("Soda", "Default"));
         settingOf(l)["riseNum"] = 0.5;
     },
     "LevelSetting.ballWeights", "no Water rig"},
    {"soda cans that raise nothing",
     [](json& l) {
         // Here the Water object is present and riseNum is not authored.
         settingOf(l)["ballWeights"].push_back(specialEntry("Soda", "Default"));
         l["children"].push_back({{"name", "Water"}, {"components", {{{"type", "Water"}}}}});
     },
     "LevelSetting.riseNum", "above 0"},
    {"a corn component carrying a colour ball",
     [](json& l) { l["children"][2]["children"].push_back(placedPiece("Corn", "ColorBall", "Red", 1, -4.6f)); },
     "AllBall/Piece.Corn.ballType", "name a kind its component carries"},
    {"a dye bottle placed under its kind's name",
     [](json& l) { l["children"][2]["children"].push_back(placedPiece("Dye", "Dye", "Red", 1, -4.6f)); },
     "AllBall/Piece", "component of its kind"},
    {"a honeycomb releasing a piece that cannot be spawned",
     [](json& l) {
         // A cloud may be placed on a board, as the complete level further down shows, but it has
         // no pool template, so a hive cannot release one.
         json hive = placedPiece("Hive", "Hive", "Default", 1, -3);
         hive["components"][0]["fields"]["willType"] = "BlackCloud";
         hive["components"][0]["fields"]["Gear"] = 3;
         hive["children"] = {{{"name", "Honey"}}, {{"name", "Layer2"}}, {{"name", "Layer3"}}};
         l["children"][2]["children"].push_back(hive);
     },
     "AllBall/Piece.Hive.willType", "pool template"},
    {"a falling cloud",
     [](json& l) {
         // The collider is made a trigger, as in the cloud that passes below; the missing part is
         // the body's bodyType of Kinematic.
         json cloud = placedPiece("BlackCloud", "BlackCloud", "Default", 0, -3);
         cloud["name"] = "BlackCloud";
         cloud["components"][1]["fields"]["isTrigger"] = true;
         l["children"][2]["children"].push_back(cloud);
     },
     "AllBall/BlackCloud.BlackCloud", "kinematic"},
    {"a hard candy in a layer colour",
     [](json& l) {
         // The piece's own count is filled in, leaving the colour as the field the issue has to
         // name.
         json candy = placedPiece("SizeBall", "SizeBall", "Coat", 1, -4.6f);
         candy["components"][0]["fields"]["ReduceTimes"] = 4;
         l["children"][2]["children"].push_back(candy);
     },
     "AllBall/Piece.SizeBall.sort", "cannot have that colour"},
    {"a goal-line piece without a goal line",
     [](json& l) { l["children"][2]["children"].push_back(placedPiece("Arrive", "Arrive", "Default", 1, -3)); },
     "AllBall/Piece", "needs a goal line"},
    {"a goal-line piece that starts on the line",
     [](json& l) {
         // The piece spans y -4.97 to -4.23 and the line reaches up to -4.5, so they overlap from
         // the start. At y -3, as in the complete level, the piece is clear of it.
         l["children"][2]["children"].push_back(placedPiece("Arrive", "Arrive", "Default", 1, -4.6f));
         l["children"].push_back(goalLine(-4.75f));
     },
     "AllBall/Piece", "starts on the goal line"},
    {"a furnace counting a colour that never drops",
     [](json& l) {
         // Purple is in none of the fixture's weights. The second downPos entry covers the stage
         // the furnace adds, so the drop positions are not short as well.
         l["children"].push_back(furnace("Purple"));
         settingOf(l)["downPos"].push_back({{"nowPos", {"DownPoint/DownLine"}}});
     },
     "Furnace.Furnace.clearType", "never open"},
    {"a furnace without its label",
     [](json& l) {
         // With no children left, the path Furnace/Label leads nowhere although the furnace itself
         // is there.
         json f = furnace("Red");
         f["children"] = json::array();
         l["children"].push_back(f);
         settingOf(l)["downPos"].push_back({{"nowPos", {"DownPoint/DownLine"}}});
     },
     "Furnace.Furnace.texture3D", "names no object"},
    {"a furnace in the last stage",
     [](json& l) {
         // One furnace makes two stages, 0 and 1. A gate in stage 1 would have no stage to open
         // into, so the permitted range is only 0 to 0.
         json f = furnace("Red");
         f["components"][0]["fields"]["NowStep"] = 1;
         l["children"].push_back(f);
         settingOf(l)["downPos"].push_back({{"nowPos", {"DownPoint/DownLine"}}});
     },
     "Furnace.Furnace.NowStep", "stages 0 to 0"},
    {"a furnace outside AllBall adds a stage too",
     [](json& l) { l["children"].push_back(furnace("Red")); }, "LevelSetting.downPos", "reach 2 stages"},
    {"a ticket without a collider",
     [](json& l) {
         // Has the layer and the body, so the collider is what is missing; the next case has the
         // collider and body but no layer.
         l["children"][2]["children"].push_back(
             {{"name", "Ticket"}, {"layer", 8}, {"components", {{{"type", "TicketBall"}}, {{"type", "Rigidbody2D"}}}}});
     },
     "AllBall/Ticket", "circle collider"},
    {"a ticket off the pieces' layer",
     [](json& l) {
         l["children"][2]["children"].push_back(
             {{"name", "Ticket"},
              {"components", {{{"type", "TicketBall"}}, {{"type", "CircleCollider2D"}}, {{"type", "Rigidbody2D"}}}}});
     },
     "AllBall/Ticket.layer", "pieces' layer"},
};

// No name generator is given, so the cases are named by their index in the table, and inserting
// one in the middle renumbers those after it. The text in what identifies a case in the failure
// output.
INSTANTIATE_TEST_SUITE_P(Broken, LevelValidatorFault, ::testing::ValuesIn(kBroken));

TEST(LevelValidator, AClosedOutlineOrABoxContainerHoldsTheBoard) {
    json closed = validLevel();
    // The walls are 0.1 thick, from x 2.9 to 3 on either side, so the drop area from x -2 to 2
    // lies in the hollow of the U and not within the polygon.
    terrainOf(closed)["components"] = {
        {{"type", "PolygonCollider2D"}, {"fields", {{"points", {{-3, 7}, {-3, -5}, {3, -5}, {3, 7}, {2.9, 7}, {2.9, -4.9}, {-2.9, -4.9}, {-2.9, 7}}}}}}};
    // The polygon above is a thin U; the validator treats its outline like any other terrain.
    EXPECT_TRUE(validate(closed).empty()) << joined(validate(closed));

    json boxes = validLevel();
    // The floor's top is at y -5 and the walls' inner faces at x -3 and 3, the same space as the
    // fixture's chain. The boxes overlap at the corners, where the walls go down to -5.5, and
    // shapes that overlap there count as closed. The walls end at y 6.5, above the drop area's top
    // at 4.5.
    terrainOf(boxes)["components"] = {
        {{"type", "BoxCollider2D"}, {"fields", {{"size", {6.4, 0.4}}, {"offset", {0, -5.2}}}}},
        {{"type", "BoxCollider2D"}, {"fields", {{"size", {0.4, 12}}, {"offset", {-3.2, 0.5}}}}},
        {{"type", "BoxCollider2D"}, {"fields", {{"size", {0.4, 12}}, {"offset", {3.2, 0.5}}}}}};
    EXPECT_TRUE(validate(boxes).empty()) << joined(validate(boxes));
}

TEST(LevelValidator, TerrainPlacementIsAppliedBeforeTheChecks) {
    // The same outline moved up by 12 leaves the drop area below the floor, with nothing under it.
    json level = validLevel();
    // The floor moves from y -5 to 7, while the drop area stays at 3.5 to 4.5. Ignoring the
    // transform would let this level pass.
    terrainOf(level)["transform"] = {{"position", {0, 12}}};
    auto issues = validate(level);
    // Exactly one issue: the moved terrain must not be reported as covering the drop area too.
    ASSERT_EQ(issues.size(), 1u) << joined(issues);
    EXPECT_EQ(issues[0].field, "Terrain/DX");
    EXPECT_NE(issues[0].message.find("leaves the board"), std::string::npos) << issues[0].message;
}

// Each mechanic as the generator writes it passes: special drops whose pieces end in their
// targets, placed pieces of every component spelling, a goal line, the water, a furnace gate.
TEST(LevelValidator, TheBoardMechanicsPassWhenComplete) {
    json level = validLevel();
    json& w = settingOf(level)["ballWeights"];
    // Only the first element names its type; the list's element type is deduced from it and the
    // other braces are converted to it.
    for (auto [kind, colour] : {std::pair{"Chocolate", "Coat2"}, {"CornKernel", "Default"}, {"CandyCoat", "Blue"},
                                {"SugarCube", "Default"}, {"Soda", "Default"}, {"Dye", "Green"}})
        w.push_back(specialEntry(kind, colour));
    settingOf(level)["riseNum"] = 0.5;
    // Replaces the fixture's Red target. Two of the targets differ from what is dropped: Coat2
    // chocolate counts as Chocolate in Default, and corn kernels lead to PopCorn. The list holds
    // four targets, the most the HUD shows.
    settingOf(level)["cc"] = {{{"ballType", "Chocolate"}, {"colorType", "Default"}, {"num", 4}},
                              {{"ballType", "PopCorn"}, {"colorType", "Default"}, {"num", 4}},
                              {{"ballType", "CandyCoat"}, {"colorType", "Blue"}, {"num", 4}},
                              {{"ballType", "SugarCube"}, {"colorType", "Default"}, {"num", 9}}};
    auto& all = level["children"][2]["children"];
    // Starts at y -3, clear of the goal line added below at -4.75.
    all.push_back(placedPiece("Arrive", "Arrive", "Default", 1.5f, -3));
    json corn = placedPiece("Corn", "PopCorn", "Default", -1.5f, -4.6f);
    corn["name"] = "Corn";
    all.push_back(corn);
    // Component, kind and tag all differ from the usual pattern: a SodaBall carries Soda and is
    // tagged "Soda" where the other placed pieces have "Ball".
    json soda = placedPiece("SodaBall", "Soda", "Default", -1.5f, -2);
    soda["name"] = "Soda";
    soda["tag"] = "Soda";
    all.push_back(soda);
    json cloud = placedPiece("BlackCloud", "BlackCloud", "Default", 0, -3);
    cloud["name"] = "BlackCloud";
    // Both settings are needed: the broken cloud above has the trigger without the kinematic body
    // and is refused.
    cloud["components"][1]["fields"]["isTrigger"] = true;
    cloud["components"][2]["fields"]["bodyType"] = "Kinematic";
    all.push_back(cloud);
    // AllBall has to be filled before this point. Appending to the level's children may move the
    // array that holds AllBall, after which the reference in all would no longer be valid.
    level["children"].push_back(goalLine(-4.75f));
    level["children"].push_back({{"name", "Water"}, {"components", {{{"type", "Water"}}}}});
    // The object that the furnace's chain path names.
    level["children"].push_back({{"name", "Chain"}});
    level["children"].push_back(furnace("Red"));
    // The furnace raises the reachable stages to two, so a second set of drop positions is
    // required. Both stages may use the same area.
    settingOf(level)["downPos"].push_back({{"nowPos", {"DownPoint/DownLine"}}});
    EXPECT_TRUE(validate(level).empty()) << joined(validate(level));
}

TEST(LevelValidator, KindsCountAsBuiltWhenTheRulesSaySo) {
    json level = validLevel();
    settingOf(level)["ballWeights"].push_back({{"ballType", "GreenElimiate"}, {"colorType", "Default"}, {"weights", 2}});
    LevelRules rules;
    // Adds to the default list instead of replacing it, so the colour balls in the level still
    // count as built.
    rules.builtKinds.push_back(BallType::GreenElimiate);
    EXPECT_TRUE(validate(level, rules).empty()) << joined(validate(level, rules));
}

// The count starts at one stage; the candy with NextStep and the furnace add one each, giving 3.
// The candy with NextStep set to false adds none. The level need not be valid, as only the tree is
// walked.
TEST(LevelValidator, StagesCountStageAdvancingPieces) {
    json level = validLevel();
    auto& all = level["children"][2]["children"];
    all.push_back({{"name", "Candy"}, {"components", {{{"type", "SizeBall"}, {"fields", {{"NextStep", true}}}}}}});
    all.push_back({{"name", "Candy2"}, {"components", {{{"type", "SizeBall"}, {"fields", {{"NextStep", false}}}}}}});
    all.push_back({{"name", "Gate"}, {"components", {{{"type", "Furnace"}}}}});
    EXPECT_EQ(reachableStages(asTemplate(level)->root()), 3);
}

// Gives each test a sheet under its own name in the temp directory. A second write in the same
// test replaces the first file, and TearDown removes it even after a failed ASSERT; a test that
// wrote nothing has an empty path_ and nothing to remove.
class StarScoreSheet : public ::testing::Test {
protected:
    std::filesystem::path write(const std::string& text) {
        path_ = std::filesystem::temp_directory_path() /
                ("StarScore_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".csv");
        // The stream is a temporary, flushed and closed at the end of this statement, so the
        // checker reads a complete file. Binary mode keeps the byte order mark and line ends
        // exactly as the test gives them.
        std::ofstream(path_, std::ios::binary) << text;
        return path_;
    }
    void TearDown() override {
        if (!path_.empty()) std::filesystem::remove(path_);
    }
    std::filesystem::path path_;
};

// An absent sheet is not an issue in itself; the caller learns of it from sheetFound and decides
// what it means.
TEST_F(StarScoreSheet, AMissingSheetIsReportedAsNotFound) {
    auto r = checkStarScoreRows("/nonexistent/StarScore.csv", 1, 3);
    EXPECT_FALSE(r.sheetFound);
    EXPECT_TRUE(r.issues.empty());
}

TEST_F(StarScoreSheet, EveryTemplateNumberNeedsARowInAnyOrder) {
    // The header starts with a byte order mark, ID is the second column and the rows run 3, 1, 2;
    // none of this may matter.
    auto r = checkStarScoreRows(write("\xEF\xBB\xBFonestar,ID,twostar\n5,3,9\n5,1,9\n6,2,9\n"), 1, 3);
    ASSERT_TRUE(r.sheetFound);
    EXPECT_TRUE(r.issues.empty()) << (r.issues.empty() ? "" : r.issues[0].text());

    // Of the numbers 1 to 7, both ends included, the sheet has 1, 4 and 7. The missing ones are
    // gathered into ranges within a single issue.
    r = checkStarScoreRows(write("ID,onestar\n1,5\n4,5\n7,5\n"), 1, 7);
    ASSERT_EQ(r.issues.size(), 1u);
    EXPECT_EQ(r.issues[0].field, "ID");
    EXPECT_NE(r.issues[0].message.find("2-3, 5-6"), std::string::npos) << r.issues[0].message;
}

TEST_F(StarScoreSheet, ASheetWithoutIdsOrWithBadIdsIsAnIssue) {
    auto r = checkStarScoreRows(write("Key,onestar\n1,5\n"), 1, 1);
    // Without an ID column, the check stops at that one issue and does not also list number 1 as
    // missing.
    ASSERT_EQ(r.issues.size(), 1u);
    EXPECT_NE(r.issues[0].message.find("no ID column"), std::string::npos);

    r = checkStarScoreRows(write("ID\n1\nx2\n"), 1, 1);
    ASSERT_EQ(r.issues.size(), 1u);
    // Rows are counted with the header as row 1, so x2 is in row 3. Number 1 has its row, which
    // leaves the bad ID as the only issue.
    EXPECT_EQ(r.issues[0].field, "ID (row 3)");
}

}  // namespace
