// The shipped level templates: every one the game can load passes the validator and builds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "gameplay/level/level_components.h"
#include "gameplay/level/level_setting.h"
#include "gameplay/level/level_validator.h"
#include "platform/assets/template_library.h"
#include "platform/scene/game_object.h"
#include "stand_in_pieces.h"

using namespace wex;
using namespace wex::testing;

namespace {

constexpr int kTemplates = 315;
const std::filesystem::path kAssets = WEX_ASSETS_DIR;

std::string levelPath(int n) { return "Level/Level" + std::to_string(n); }

class ShippedLevels : public ::testing::Test {
protected:
    void SetUp() override {
        registerLevelComponents();
        lib.setRoot(kAssets);
    }
    StandInPieces pieces;
    World world;
    TemplateLibrary& lib = world.service<TemplateLibrary>();
};

TEST_F(ShippedLevels, EveryTemplatePassesTheValidator) {
    for (int n = 1; n <= kTemplates; ++n) {
        ASSERT_TRUE(lib.exists(levelPath(n))) << levelPath(n);
        for (const LevelIssue& i : validateLevel(*lib.load(levelPath(n)))) ADD_FAILURE() << i.text();
    }
}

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

TEST(LevelGenerator, TheCommittedTemplatesMatchTheGenerator) {
    const auto tool = kAssets.parent_path() / "tools" / "gen_levels.py";
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not available";
    const std::string cmd = "python3 '" + tool.string() + "' --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run python3 tools/gen_levels.py and commit the templates";
}

}  // namespace
