// Level lookups over the shipped sheets, and over small sheets where a case needs its own rows.
#include "foundation/config/table_mgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/error.h"
#include "tables_copy.h"

using namespace wex;

namespace {

// The player's progress as the gameplay layer would hand it over.
struct Progress {
    int unlock = 1;
    int current = 1;
    // Tests assign these directly, in any order they like; nothing here sorts them or removes
    // duplicates.
    std::vector<int> tickets, guides, gems;

    // The lambdas capture this and read the fields at each call, so a test can change progress
    // after binding it and the manager sees the new values. The object must not move or die while
    // the manager can still call them. Their order has to match the members of
    // LevelProgressSource.
    LevelProgressSource source() {
        return {[this] { return unlock; }, [this] { return tickets; }, [this] { return guides; },
                [this] { return gems; }, [this] { return current; }};
    }
};

class TableMgrShipped : public ::testing::Test {
protected:
    void SetUp() override {
        mgr.Init();
        mgr.SetProgress(progress.source());
    }
    // Declared before the manager so that it is destroyed after it, as the bound callbacks point
    // into it.
    Progress progress;
    TableMgr mgr;
};

TEST_F(TableMgrShipped, StarBarFill) {
    // Loads the played level's row into mgr.star, which the fill calculation depends on.
    mgr.GetScoreTable(10);
    ASSERT_NE(mgr.star, nullptr);
    const int full = mgr.star->FullMarks();
    struct Case {
        int score;
        float fill;
    };
    // The fill runs from 0.1 to 0.66, so a quarter of the full score gives 0.1 + 0.56 / 4 = 0.24
    // and a half gives 0.38. Scores below zero or above full stay at the ends.
    for (const Case& c : {Case{0, 0.1f}, Case{full / 2, 0.38f}, Case{full, 0.66f}, Case{2 * full, 0.66f},
                          Case{-full, 0.1f}, Case{full / 4, 0.24f}}) {
        EXPECT_NEAR(mgr.GetStarPro(c.score), c.fill, 1e-4) << "score " << c.score << " of " << full;
    }
}

TEST_F(TableMgrShipped, ScoreRowsByLevel) {
    mgr.GetScoreTable(7);
    ASSERT_NE(mgr.star, nullptr);
    EXPECT_EQ(mgr.star->ID(), 7);
    // GetScore only returns a row, while GetScoreTable replaces the one in mgr.star.
    EXPECT_EQ(mgr.GetScore(8)->ID(), 8);
    EXPECT_EQ(mgr.star->ID(), 7) << "GetScore leaves the played level's row alone";
    EXPECT_EQ(mgr.GetDiamondNum(true), mgr.star->diamond());
    EXPECT_EQ(mgr.GetDiamondNum(false), mgr.star->OneDiamond());

    // The sheet ends at 315, so this is the first level past it.
    EXPECT_EQ(mgr.GetScore(316), nullptr);
    mgr.GetScoreTable(316);
    EXPECT_EQ(mgr.star, nullptr) << "a level beyond the sheet clears the played row";
    EXPECT_THROW(mgr.GetStarPro(100), GameError);
    EXPECT_THROW(mgr.GetDiamondNum(true), GameError);
}

TEST_F(TableMgrShipped, NextTicketLevel) {
    struct Case {
        std::vector<int> tickets;
        int unlock;
        int next;
    };
    // The answer is the first list entry strictly above the unlocked level, or 0 if there is none:
    // with 8 unlocked, {3, 8, 15} gives 15, not 8.
    const Case cases[] = {
        {{3, 8, 15}, 8, 15}, {{3, 8, 15}, 15, 0}, {{3, 8, 15}, 1, 3},
        {{3, 8, 15}, 7, 8},  {{}, 1, 0},          {{15, 3, 8}, 2, 15},  // list order, not the smallest
    };
    for (const auto& c : cases) {
        progress.tickets = c.tickets;
        progress.unlock = c.unlock;
        EXPECT_EQ(mgr.GetTickLevel(), c.next) << "unlocked " << c.unlock;
    }
}

TEST_F(TableMgrShipped, MarkedLevelsComeFromTheSheet) {
    struct Case {
        const char* what;
        std::vector<int> levels;
        // A pointer to the getter lets one loop check three different flag columns.
        int (StarScore::*flag)() const;
    };
    const Case cases[] = {{"tickets", mgr.InitTicketLevel(), &StarScore::raffle},
                          {"money", mgr.InitMoneyLevel(), &StarScore::money},
                          {"gems", mgr.InitGemData(), &StarScore::gem}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.levels.empty());
        EXPECT_TRUE(std::is_sorted(c.levels.begin(), c.levels.end()));
        int marked = 0;
        for (int level = 1; level <= 315; ++level) {
            const bool isMarked = ((*mgr.GetScore(level)).*c.flag)() == 1;
            marked += isMarked;
            EXPECT_EQ(std::count(c.levels.begin(), c.levels.end(), level), isMarked ? 1 : 0) << level;
        }
        // Every marked level was found exactly once, so equal counts leave no room for a level
        // outside 1 to 315.
        EXPECT_EQ(marked, static_cast<int>(c.levels.size()));
    }
}

TEST_F(TableMgrShipped, MapGuideOfTheCurrentLevel) {
    const std::vector<int> ids = mgr.GuideData();
    ASSERT_EQ(ids.size(), 315u);
    EXPECT_EQ(ids.front(), 1);
    EXPECT_EQ(ids.back(), 315);

    progress.guides = {1, 2, 5};
    EXPECT_TRUE(mgr.NeedMapGuide(2));
    EXPECT_FALSE(mgr.NeedMapGuide(3));

    progress.current = 8;
    auto row = mgr.tableStore().Get<Guide>(8);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(mgr.GuideImg1(), row->SpriteName1());
    EXPECT_EQ(mgr.GuideImg2(), row->SpriteName2());
    EXPECT_EQ(mgr.GuideDes(), row->Des1());

    // No guide row has this key, and the getters raise an error instead of returning an empty
    // text.
    progress.current = 400;
    EXPECT_THROW(mgr.GuideImg1(), GameError);
    EXPECT_THROW(mgr.GuideDes(), GameError);
}

TEST_F(TableMgrShipped, GemColourByWeight) {
    // The shipped weights: cyan 30, purple 25, yellow 20, red 15, blue 10.
    struct Case {
        int draw;
        DiamondsType colour;
    };
    // Summing the weights gives cyan 0 to 29, purple 30 to 54, yellow 55 to 74, red 75 to 89 and
    // blue 90 to 99. The draws sit on the edges of these ranges.
    for (const Case& c :
         {Case{0, DiamondsType::cyan}, Case{29, DiamondsType::cyan}, Case{30, DiamondsType::purple},
          Case{54, DiamondsType::purple}, Case{55, DiamondsType::yellow}, Case{75, DiamondsType::red},
          Case{90, DiamondsType::blue}, Case{99, DiamondsType::blue}}) {
        int low = -1, high = -1;
        // Takes the place of the random source: it returns the fixed draw and records the bounds
        // it was asked for. They start at -1, so a call that never came would show.
        auto range = [&](int a, int b) {
            low = a;
            high = b;
            return c.draw;
        };
        EXPECT_EQ(mgr.GetGemColor(range), c.colour) << "draw " << c.draw;
        EXPECT_EQ(low, 0);
        EXPECT_EQ(high, 100);
    }
}

TEST(TableMgrUnbound, ProgressReadersRaiseUntilBound) {
    TableMgr mgr;
    // Loads the sheets but binds no progress, which separates the calls that need the player's
    // data from those that need only rows.
    mgr.Init();
    EXPECT_THROW(mgr.GetTickLevel(), GameError);
    EXPECT_THROW(mgr.NeedMapGuide(1), GameError);
    EXPECT_THROW(mgr.IsColorGem(1), GameError);
    EXPECT_THROW(mgr.GuideImg1(), GameError);
    EXPECT_THROW(mgr.GetStarPro(0), GameError) << "no level loaded yet";
    EXPECT_FALSE(mgr.InitTicketLevel().empty()) << "sheet-only lookups need no progress";
}

// Small sheets for the cases the shipped data does not have.
class TableMgrOwnSheets : public ::testing::Test {
protected:
    static constexpr const char* kHeader =
        "ID,onestar,twostar,threestar,FullMarks,OneDiamond,diamond,gem,raffle,money\n";
    // Both files must be written before Init reads them. The default Share rows let a test care
    // about levels only.
    void load(const std::string& starRows, const std::string& shareRows = "ID,gem,weight\n1,青色宝石,1\n") {
        tables.write("GameValue/StarScore.csv", kHeader + starRows);
        tables.write("GameValue/Share.csv", shareRows);
        mgr.Init();
        mgr.SetProgress(progress.source());
    }
    // Must stay above the manager, whose initializer takes the path from it.
    test::TablesCopy tables;
    Progress progress;
    TableMgr mgr{tables.path()};
};

TEST_F(TableMgrOwnSheets, TicketLevelsAscendWhateverTheRowOrder) {
    load(
        "9,1,2,3,4,0,0,0,1,0\n2,1,2,3,4,0,0,0,1,0\n5,1,2,3,4,0,0,0,0,0\n1,1,2,3,4,0,0,0,1,0\n"
        "3,1,2,3,4,0,0,0,0,0\n4,1,2,3,4,0,0,0,1,0\n6,1,2,3,4,0,0,0,0,0\n7,1,2,3,4,0,0,0,0,0\n"
        "8,1,2,3,4,0,0,0,0,0\n");
    EXPECT_EQ(mgr.InitTicketLevel(), (std::vector<int>{1, 2, 4, 9}));
}

TEST_F(TableMgrOwnSheets, AGapInTheLevelsLosesNoTicketLevel) {
    // Three rows reach up to level 4, so a loop that counted levels up to the number of rows would
    // stop at 3 and miss the last one.
    load("1,1,2,3,4,0,0,0,1,0\n2,1,2,3,4,0,0,0,0,0\n4,1,2,3,4,0,0,0,1,1\n");
    EXPECT_EQ(mgr.InitTicketLevel(), (std::vector<int>{1, 4}));
    EXPECT_EQ(mgr.InitMoneyLevel(), (std::vector<int>{4}));
}

TEST_F(TableMgrOwnSheets, ABarWithoutFullMarks) {
    // FullMarks is the fifth column, set to 0 here. A score of 0 then gives the empty bar and any
    // positive score, such as 5, the full one.
    load("1,1,2,3,0,0,0,0,0,0\n");
    mgr.GetScoreTable(1);
    EXPECT_FLOAT_EQ(mgr.GetStarPro(0), 0.1f) << "not a number at 0 / 0";
    EXPECT_FLOAT_EQ(mgr.GetStarPro(5), 0.66f);
}

TEST_F(TableMgrOwnSheets, GemDrawPassesOverUnknownNamesAndEmptyWeights) {
    // Key 1 holds a name that matches no colour and comes second in the file. Draw 0 falls in its
    // share, 0 to 4, and moves on to key 2, red; draw 7 falls in red's own share, 5 to 9.
    load("1,1,2,3,4,0,0,0,0,0\n", "ID,gem,weight\n2,红色宝石,5\n1,绿色宝石,5\n");
    auto draw = [](int value) { return [value](int, int) { return value; }; };
    EXPECT_EQ(mgr.GetGemColor(draw(0)), DiamondsType::red) << "an unknown name passes on to the next key";
    EXPECT_EQ(mgr.GetGemColor(draw(7)), DiamondsType::red);

    test::TablesCopy other;
    other.write("GameValue/Share.csv", "ID,gem,weight\n1,红色宝石,0\n2,蓝色宝石,0\n");
    TableMgr empty(other.path());
    empty.Init();
    bool drawn = false;
    // With a total weight of 0 the source is never called and cyan is the result.
    EXPECT_EQ(empty.GetGemColor([&](int, int) {
        drawn = true;
        return 0;
    }),
              DiamondsType::cyan);
    EXPECT_FALSE(drawn) << "nothing to draw from";
}

TEST_F(TableMgrOwnSheets, GemLevelsFromTheSavedList) {
    load("1,1,2,3,4,0,0,1,0,0\n");
    // Level 1 is marked in the sheet but not saved here, which shows that IsColorGem follows the
    // player's list while InitGemData follows the sheet.
    progress.gems = {10, 25};
    EXPECT_TRUE(mgr.IsColorGem(25));
    EXPECT_FALSE(mgr.IsColorGem(1));
    EXPECT_EQ(mgr.InitGemData(), (std::vector<int>{1}));
}

}  // namespace
