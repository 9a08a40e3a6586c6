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

std::string joined(const std::vector<LevelIssue>& issues) {
    std::string out;
    for (const auto& i : issues) out += i.text() + "\n";
    return out;
}

std::vector<LevelIssue> validate(const json& level, const LevelRules& rules = {}) {
    return validateLevel(*asTemplate(level), rules);
}

TEST(LevelValidator, TheFixtureLevelPasses) {
    auto issues = validate(validLevel());
    EXPECT_TRUE(issues.empty()) << joined(issues);
}

struct BrokenCase {
    const char* what;
    std::function<void(json&)> breakIt;
    const char* field;    // the field the issue must name
    const char* message;  // a piece of the message
};

class LevelValidatorFault : public ::testing::TestWithParam<BrokenCase> {};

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

const BrokenCase kBroken[] = {
    {"no drop range", [](json& l) { settingOf(l)["downRangs"] = json::array(); }, "LevelSetting.downRangs",
     "at least one drop range"},
    {"a batch of zero", [](json& l) { settingOf(l)["downRangs"][1]["batch"] = 0; },
     "LevelSetting.downRangs[1].batch", "at least 1"},
    {"an empty range", [](json& l) { settingOf(l)["downRangs"][0]["maxRang"] = 0; }, "LevelSetting.downRangs[0]",
     "matches no count"},
    {"no weight at all",
     [](json& l) {
         for (auto& e : settingOf(l)["ballWeights"]) e["weights"] = 0;
     },
     "LevelSetting.ballWeights", "add up to 0"},
    {"a weighted fixed entry hides the entries behind it",
     [](json& l) {
         settingOf(l)["ballWeights"][0]["isFixNum"] = true;
         settingOf(l)["ballWeights"][0]["fixNum"] = 5;
     },
     "LevelSetting.ballWeights[0].weights", "must weigh 0"},
    {"an entry the draw never reaches",
     [](json& l) {
         settingOf(l)["ballWeights"][0] = {{"ballType", "ColorBall"}, {"colorType", "Red"}, {"isFixNum", true},
                                           {"fixNum", 5}, {"weights", 10}};
     },
     "LevelSetting.ballWeights[2].weights", "never reaches"},
    {"fixed supply larger than the board",
     [](json& l) {
         settingOf(l)["ballWeights"].push_back(
             {{"ballType", "ColorBall"}, {"colorType", "Pink"}, {"isFixNum", true}, {"fixNum", 41}});
     },
     "LevelSetting.ballWeights", "exceed the board"},
    {"a repeated target",
     [](json& l) { settingOf(l)["cc"].push_back(settingOf(l)["cc"][0]); }, "LevelSetting.cc[1]", "listed twice"},
    {"more targets than the HUD shows",
     [](json& l) {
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
         settingOf(l)["ballWeights"].push_back({{"ballType", "ColorBall"}, {"colorType", "Red"},
                                                {"isSpecialDown", true}, {"viewNum", 2}, {"fixNum", 4}});
     },
     "LevelSetting.ballWeights[3].specialDown", "needs a drop area"},
    {"a special drop whose area has no sprite",
     [](json& l) {
         settingOf(l)["ballWeights"].push_back({{"ballType", "ColorBall"}, {"colorType", "Red"},
                                                {"isSpecialDown", true}, {"viewNum", 2}, {"fixNum", 4},
                                                {"specialDown", {"CameraPoint"}}});
     },
     "LevelSetting.ballWeights[3].specialDown[0]", "no sprite size"},
    {"a repeated special drop",
     [](json& l) {
         json special = {{"ballType", "ColorBall"}, {"colorType", "Red"}, {"isSpecialDown", true},
                         {"viewNum", 2}, {"fixNum", 4}, {"specialDown", {"DownPoint/DownLine"}}};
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
         terrainOf(l)["components"].push_back(
             {{"type", "EdgeCollider2D"}, {"fields", {{"points", {{-1, 4}, {1, 4}}}}}});
     },
     "DownPoint/DownLine", "covered by DX"},
    {"the drop area inside a terrain block",
     [](json& l) {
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
              {"components", {{{"type", "Chocolate"}, {"fields", {{"ballType", "Chocolate"}}}},
                              {{"type", "CircleCollider2D"}}}}});
     },
     "AllBall/Choc.Chocolate", "cannot be played yet"},
    {"a placed ball without a playable colour",
     [](json& l) { l["children"][2]["children"][0]["components"][0]["fields"]["sort"] = "Coat"; },
     "AllBall/Ball0.ColorBall.sort", "playable colour"},
    {"a placed ball without the piece tag",
     [](json& l) { l["children"][2]["children"][0]["tag"] = "Untagged"; }, "AllBall/Ball0.tag",
     "the tag \"Ball\""},
    {"a spawn entry of a kind not built yet",
     [](json& l) {
         settingOf(l)["ballWeights"].push_back({{"ballType", "Chocolate"}, {"colorType", "Default"}, {"weights", 2}});
     },
     "LevelSetting.ballWeights[3].ballType", "cannot be played yet"},
    {"a misspelt setting field", [](json& l) { settingOf(l)["fallAllBalls"] = 3; }, "LevelSetting", "fallAllBalls"},
    {"a root named unlike its file", [](json& l) { l["name"] = "Level8"; }, "name", "\"Level8\""},
};

INSTANTIATE_TEST_SUITE_P(Broken, LevelValidatorFault, ::testing::ValuesIn(kBroken));

TEST(LevelValidator, AClosedOutlineOrABoxContainerHoldsTheBoard) {
    json closed = validLevel();
    terrainOf(closed)["components"] = {
        {{"type", "PolygonCollider2D"}, {"fields", {{"points", {{-3, 7}, {-3, -5}, {3, -5}, {3, 7}, {2.9, 7}, {2.9, -4.9}, {-2.9, -4.9}, {-2.9, 7}}}}}}};
    // The polygon above is a thin U; the validator treats its outline like any other terrain.
    EXPECT_TRUE(validate(closed).empty()) << joined(validate(closed));

    json boxes = validLevel();
    terrainOf(boxes)["components"] = {
        {{"type", "BoxCollider2D"}, {"fields", {{"size", {6.4, 0.4}}, {"offset", {0, -5.2}}}}},
        {{"type", "BoxCollider2D"}, {"fields", {{"size", {0.4, 12}}, {"offset", {-3.2, 0.5}}}}},
        {{"type", "BoxCollider2D"}, {"fields", {{"size", {0.4, 12}}, {"offset", {3.2, 0.5}}}}}};
    EXPECT_TRUE(validate(boxes).empty()) << joined(validate(boxes));
}

TEST(LevelValidator, TerrainPlacementIsAppliedBeforeTheChecks) {
    // The same outline moved up by 12 leaves the drop area below the floor, with nothing under it.
    json level = validLevel();
    terrainOf(level)["transform"] = {{"position", {0, 12}}};
    auto issues = validate(level);
    ASSERT_EQ(issues.size(), 1u) << joined(issues);
    EXPECT_EQ(issues[0].field, "Terrain/DX");
    EXPECT_NE(issues[0].message.find("leaves the board"), std::string::npos) << issues[0].message;
}

TEST(LevelValidator, KindsCountAsBuiltWhenTheRulesSaySo) {
    json level = validLevel();
    settingOf(level)["ballWeights"].push_back({{"ballType", "Chocolate"}, {"colorType", "Default"}, {"weights", 2}});
    LevelRules rules;
    rules.builtKinds.push_back(BallType::Chocolate);
    EXPECT_TRUE(validate(level, rules).empty()) << joined(validate(level, rules));
}

TEST(LevelValidator, StagesCountStageAdvancingPieces) {
    json level = validLevel();
    auto& all = level["children"][2]["children"];
    all.push_back({{"name", "Candy"}, {"components", {{{"type", "SizeBall"}, {"fields", {{"NextStep", true}}}}}}});
    all.push_back({{"name", "Candy2"}, {"components", {{{"type", "SizeBall"}, {"fields", {{"NextStep", false}}}}}}});
    all.push_back({{"name", "Gate"}, {"components", {{{"type", "Furnace"}}}}});
    EXPECT_EQ(reachableStages(asTemplate(level)->root()), 3);
}

class StarScoreSheet : public ::testing::Test {
protected:
    std::filesystem::path write(const std::string& text) {
        path_ = std::filesystem::temp_directory_path() /
                ("StarScore_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".csv");
        std::ofstream(path_, std::ios::binary) << text;
        return path_;
    }
    void TearDown() override {
        if (!path_.empty()) std::filesystem::remove(path_);
    }
    std::filesystem::path path_;
};

TEST_F(StarScoreSheet, AMissingSheetIsReportedAsNotFound) {
    auto r = checkStarScoreRows("/nonexistent/StarScore.csv", 1, 3);
    EXPECT_FALSE(r.sheetFound);
    EXPECT_TRUE(r.issues.empty());
}

TEST_F(StarScoreSheet, EveryTemplateNumberNeedsARowInAnyOrder) {
    auto r = checkStarScoreRows(write("\xEF\xBB\xBFonestar,ID,twostar\n5,3,9\n5,1,9\n6,2,9\n"), 1, 3);
    ASSERT_TRUE(r.sheetFound);
    EXPECT_TRUE(r.issues.empty()) << (r.issues.empty() ? "" : r.issues[0].text());

    r = checkStarScoreRows(write("ID,onestar\n1,5\n4,5\n7,5\n"), 1, 7);
    ASSERT_EQ(r.issues.size(), 1u);
    EXPECT_EQ(r.issues[0].field, "ID");
    EXPECT_NE(r.issues[0].message.find("2-3, 5-6"), std::string::npos) << r.issues[0].message;
}

TEST_F(StarScoreSheet, ASheetWithoutIdsOrWithBadIdsIsAnIssue) {
    auto r = checkStarScoreRows(write("Key,onestar\n1,5\n"), 1, 1);
    ASSERT_EQ(r.issues.size(), 1u);
    EXPECT_NE(r.issues[0].message.find("no ID column"), std::string::npos);

    r = checkStarScoreRows(write("ID\n1\nx2\n"), 1, 1);
    ASSERT_EQ(r.issues.size(), 1u);
    EXPECT_EQ(r.issues[0].field, "ID (row 3)");
}

}  // namespace
