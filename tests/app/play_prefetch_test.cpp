// The templates of what a level opens by itself during play are parsed from the main scene's
// start-up: the HUD's first frame and every pop-up or flyer of the list take the parsed copy, so
// none of them is parsed in the frame that opens it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "app/play_prefetch.h"
#include "platform/assets/template_library.h"
#include "platform/core/error.h"
#include "platform/scene/world.h"
#include "real_boot_fixture.h"
#include "wallet/fly/flyer_place.h"
#include "wallet/fly/money_fly.h"

using namespace wex;
using namespace wex::app;

namespace {

bool listed(const std::string& path) {
    const std::vector<std::string> all = PlayTemplates();
    return std::find(all.begin(), all.end(), path) != all.end();
}

TEST(PlayTemplatesTest, EachNamesAShippedTemplateThatParsesAndNoneComesTwice) {
    World world;
    auto& templates = world.service<TemplateLibrary>();
    std::set<std::string> seen;
    for (const std::string& path : PlayTemplates()) {
        SCOPED_TRACE(path);
        // A misspelt path would be dropped by the prefetch without a word, and parsed in play again.
        EXPECT_TRUE(templates.exists(path));
        EXPECT_NO_THROW(templates.load(path));
        EXPECT_TRUE(seen.insert(path).second) << "listed twice";
    }
}

class PlayPrefetchTest : public RealBootTest {
protected:
    // Boots into `level` and lets the start-up's parses finish, then removes the files of every
    // play template and of one template it does not prefetch, before the level's first frame.
    void bootAndRemoveTheFiles(int level) {
        boot({.level = level, .waitForTaps = false});
        auto& templates = world.service<TemplateLibrary>();
        templates.finishPrefetches();
        std::vector<std::string> gone = PlayTemplates();
        gone.push_back(kNotPrefetched);
        for (const std::string& path : gone) ASSERT_TRUE(std::filesystem::remove(templates.root() / (path + ".json")));
    }

    // A pop-up the start-up leaves for its first show.
    static constexpr const char* kNotPrefetched = "Prefabs/UI/CatPanel";
};

TEST_F(PlayPrefetchTest, TheLevelAndEveryPlayTemplateTakeTheCopyParsedAtStartUp) {
    bootAndRemoveTheFiles(3);
    // The HUD's first frame makes its flying envelope (from level 2 on) from the parsed copy.
    waitForTaps();
    auto& templates = world.service<TemplateLibrary>();
    for (const std::string& path : PlayTemplates()) {
        SCOPED_TRACE(path);
        EXPECT_NO_THROW(templates.load(path));
    }
    // The check would see a template that was not parsed ahead: its load reads the missing file.
    EXPECT_THROW(templates.load(kNotPrefetched), GameError);
}

TEST_F(PlayPrefetchTest, TheCoinTheMoneyFlyerSpawnsIsAPlayTemplate) {
    boot({.level = 3});
    MoneyFly* fly = EnsureFlyer<MoneyFly>();
    ASSERT_NE(fly, nullptr);
    EXPECT_TRUE(listed(std::string(flyer_place::kFolder) + std::string(MoneyFly::kTypeName)));
    EXPECT_TRUE(listed(fly->mRes)) << fly->mRes;
}

}  // namespace
