/*
 * Follows a level from JSON to live data: the fixture's level becomes a template, the library
 * instantiates it, and the LevelSetting on the root is compared with what was authored. The
 * detached read takes the other path, filling a LevelSetting straight from the template with no
 * objects, and is also where a refused value shows up as a GameError. The last tests cover
 * DownRang and WillDown alone, without a world.
 */
#include <gtest/gtest.h>

#include "gameplay/level/level_components.h"
#include "gameplay/level/level_setting.h"
#include "level_fixture.h"
#include "platform/assets/template_library.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "stand_in_pieces.h"

using namespace wex;
using namespace wex::testing;
using nlohmann::json;

namespace {

// Members are built in the order they are declared: lib is fetched from world and so must follow
// it, and pieces exists before the world and outlives it. SetUp runs after all three, yet before
// any build call, so the level components are registered by the time a template is instantiated.
class LevelSettingTest : public ::testing::Test {
protected:
    void SetUp() override { registerLevelComponents(); }
    GameObject* build(const json& level) { return lib.instantiate(*asTemplate(level)); }

    StandInPieces pieces;
    World world;
    TemplateLibrary& lib = world.service<TemplateLibrary>();
};

TEST_F(LevelSettingTest, AnInstanceCarriesEveryAuthoredValueAndItsAnchors) {
    json level = validLevel();
    auto& s = settingOf(level);
    s["needMoveCamera"] = true;
    s["startDownBall"] = false;
    s["riseNum"] = 1.5;
    s["winType"] = "数量通关";
    s["water"] = "CameraPoint/Stage0";
    // Lands at index 3, behind the fixture's three colour entries, and sets the fields those leave
    // at their defaults.
    s["ballWeights"].push_back({{"ballType", "SugarCube"}, {"colorType", "Default"}, {"isFixNum", true},
                                {"fixNum", 4}, {"isSpecialDown", true}, {"viewNum", 2}, {"Gern", 3},
                                {"specialDown", {"DownPoint/DownLine"}}});
    GameObject* root = build(level);
    ASSERT_NE(root, nullptr);
    auto& ls = root->RequireComponent<LevelSetting>();

    EXPECT_TRUE(ls.needMoveCamera);
    EXPECT_FALSE(ls.startDownBall);
    EXPECT_FLOAT_EQ(ls.riseNum, 1.5f);
    EXPECT_EQ(ls.winType, WinType::数量通关);
    // Paths in the setting are looked up from the level's root and end as references to the
    // transform of the object found there.
    EXPECT_EQ(ls.water.get(), &root->find("CameraPoint/Stage0")->transform());
    EXPECT_EQ(ls.fallAllBall, 40);
    EXPECT_EQ(ls.RemainingSteps, 20);
    ASSERT_EQ(ls.downRangs.size(), 2u);
    EXPECT_EQ(ls.downRangs[1].batch, 5);
    ASSERT_EQ(ls.downPos.size(), 1u);
    ASSERT_EQ(ls.downPos[0].nowPos.size(), 1u);
    EXPECT_EQ(ls.downPos[0].nowPos[0].get(), &root->find("DownPoint/DownLine")->transform());
    ASSERT_EQ(ls.cc.size(), 1u);
    EXPECT_EQ(ls.cc[0].key(), "ColorBall_Red");
    EXPECT_EQ(ls.cc[0].num, 12);

    ASSERT_EQ(ls.ballWeights.size(), 4u);
    const BallWeights& plain = ls.ballWeights[1];
    EXPECT_EQ(plain.key(), "ColorBall_Blue");
    EXPECT_EQ(plain.weights, 10);
    EXPECT_EQ(plain.Gern, 1);  // unauthored gear stays at its default
    const BallWeights& sugar = ls.ballWeights[3];
    EXPECT_EQ(sugar.key(), "SugarCube_Default");
    EXPECT_TRUE(sugar.isFixNum && sugar.isSpecialDown);
    EXPECT_EQ(sugar.viewNum, 2);
    EXPECT_EQ(sugar.Gern, 3);
    ASSERT_EQ(sugar.specialDown.size(), 1u);
    EXPECT_EQ(sugar.specialDown[0].get(), &root->find("DownPoint/DownLine")->transform());

    // Neither parent is authored in the fields; both are found through the child names AllBall and
    // CameraPoint.
    EXPECT_EQ(ls.AllBallParent.get(), &root->find("AllBall")->transform());
    EXPECT_EQ(ls.CameraParent.get(), &root->find("CameraPoint")->transform());
}

TEST_F(LevelSettingTest, TheBoardIsBuiltFromTheTemplatesEngineComponents) {
    GameObject* root = build(validLevel());
    auto* dx = root->find("Terrain/DX");
    ASSERT_NE(dx, nullptr);
    EXPECT_EQ(dx->layer(), kTerrainLayer);
    auto* edge = dx->GetComponent<EdgeCollider2D>();
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->points().size(), 4u);
    auto* line = root->find("DownPoint/DownLine")->GetComponent<SpriteRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->size(), Vec2(4, 1));
    auto* ball = root->find("AllBall/Ball0");
    EXPECT_EQ(ball->tag(), kPieceTag);
    ASSERT_NE(ball->GetComponent<CircleCollider2D>(), nullptr);
    // The collider keeps its authored radius; the ball's scale of 0.5 is not multiplied in.
    EXPECT_FLOAT_EQ(ball->GetComponent<CircleCollider2D>()->radius(), 0.74f);
}

TEST_F(LevelSettingTest, ADetachedReadGivesTheDataWithoutBuildingObjects) {
    auto t = asTemplate(validLevel());
    LevelSetting ls;
    ASSERT_TRUE(ComponentRegistry::readDetached(*t, t->root(), ls));
    EXPECT_EQ(ls.cc.size(), 1u);
    EXPECT_EQ(ls.ballWeights.size(), 3u);
    ASSERT_EQ(ls.downPos.size(), 1u);
    // The list keeps its one authored entry, but with no objects built there is no transform to
    // point to.
    EXPECT_FALSE(ls.downPos[0].nowPos[0]);  // references stay empty
}

TEST_F(LevelSettingTest, ABallCountOutsideItsRangeIsRefusedNamingTheField) {
    // One below the range, one above it, and a count far beyond it.
    for (int count : {-1, kMaxFallAllBall + 1, 100'000'000}) {
        SCOPED_TRACE(count);
        json level = validLevel();
        // Proves the edit found its component; otherwise an unchanged, valid level would be
        // tested.
        bool set = false;
        for (auto& c : level["components"])
            if (c.value("type", "") == "LevelSetting") c["fields"]["fallAllBall"] = count, set = true;
        ASSERT_TRUE(set);
        auto t = asTemplate(level);
        LevelSetting ls;
        try {
            ComponentRegistry::readDetached(*t, t->root(), ls);
            FAIL() << "taken";
        } catch (const GameError& e) {
            EXPECT_NE(std::string(e.what()).find("fallAllBall"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("outside 0 to"), std::string::npos) << e.what();
        }
    }
}

// Neighbouring ranges can share a bound without both matching: 10 belongs to low alone and 11 is
// the first count of high. A count of 0 matches neither, because the minimum itself is excluded.
TEST(DownRang, MatchesCountsAboveItsMinimumUpToItsMaximum) {
    const DownRang low{0, 10, 3, 0.1f}, high{10, 20, 5, 0.1f};
    struct Case {
        int n;
        bool low, high;
    };
    for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{10, true, false}, Case{11, false, true},
                          Case{20, false, true}, Case{25, false, false}}) {
        EXPECT_EQ(low.matches(c.n), c.low) << c.n;
        EXPECT_EQ(high.matches(c.n), c.high) << c.n;
    }
}

// The names are joined without a separator, unlike key(), which puts an underscore between them.
// Gern is not a constructor argument and stays 0, whereas an unauthored BallWeights has 1.
TEST(WillDown, TheConstructorJoinsKindAndColourNames) {
    WillDown w(BallType::ColorBall, SortType::Red, true, 6);
    EXPECT_EQ(w.num, 6);
    EXPECT_EQ(w.type, BallType::ColorBall);
    EXPECT_EQ(w.color, SortType::Red);
    EXPECT_TRUE(w.isFix);
    EXPECT_EQ(w.BallTypeString, "ColorBallRed");
    EXPECT_EQ(w.Gern, 0);
}

}  // namespace
