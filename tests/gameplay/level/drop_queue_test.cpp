// The drop queue: ranges, record sizes and weighted draws, the refills of a clear, the first fill,
// special top-ups, owed dye, the bonus phase, drop positions and the guards against bad data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gameplay/level/board_fixture.h"
#include "gameplay/level/drop_records.h"

using namespace wex;
using namespace wex::testing;
using nlohmann::json;

namespace {

// Both ends of a range count as inside it. 10 lies in both ranges and the first one wins, while 20
// still belongs to the second. 25 and -3 lie in neither and fall back to index 0, so any count
// gets a usable index as long as there is at least one range.
TEST(DropRecords, RangeChoiceTakesTheFirstMatchElseTheFirstRange) {
    const std::vector<DownRang> ranges{{0, 10, 3, 0.1f}, {10, 20, 5, 0.1f}};
    const std::pair<int, int> cases[] = {{10, 0}, {11, 1}, {20, 1}, {0, 0}, {25, 0}, {-3, 0}};
    for (auto [n, index] : cases) EXPECT_EQ(judgeBatch(ranges, n), index) << n;
    EXPECT_EQ(judgeBatch({}, 5), -1) << "no range at all is told apart, never read";
}

TEST(DropRecords, BallsSplitIntoFullRecordsAndOneRest) {
    struct Case {
        int total, batch;
        std::vector<int> records;
    };
    // The last record carries the remainder: 7 in batches of 3 gives 3, 3, 1. A batch of 0 or less
    // cannot divide anything, so the whole total becomes one record, and a total of 0 or less
    // gives no record at all.
    const Case cases[] = {{7, 3, {3, 3, 1}}, {6, 3, {3, 3}}, {2, 3, {2}}, {7, 0, {7}}, {7, -2, {7}}, {0, 3, {}}, {-4, 3, {}}};
    for (const Case& c : cases) EXPECT_EQ(splitIntoRecords(c.total, c.batch), c.records) << c.total << "/" << c.batch;
}

TEST(DropRecords, AWeightedDrawWalksEveryEntryInOrder) {
    std::vector<BallWeights> entries(3);
    entries[0].weights = 10;
    entries[1].weights = 10;
    // The flag keeps the entry out of the weight sum but not out of the walk, which still steps
    // over its 10: r from 0 to 9 lands on entry 0, r from 10 to 19 on entry 1, and entry 2 would
    // need an r of 20 or more.
    entries[1].isFixNum = true;
    entries[2].weights = 10;
    // The weight sum leaves the fixed entry out (20), so r stays below 20 and the third is never drawn.
    for (int r = 0; r < 20; ++r) EXPECT_EQ(entryForDraw(entries, r), r < 10 ? 0 : 1) << r;
    EXPECT_EQ(entryForDraw({}, 0), -1);
}

// Builds small levels whose refill settings are known and reads back the two places a drop can be
// seen: the waiting records in `batchDownList` and the balls on the board.
class DropQueueTest : public BoardTest {
protected:
    // A level with the given spawn entries and board size, one range of batch `batch`.
    json level(int fallAllBall, json weights, int batch = 3, bool firstFill = false) {
        // `settingOfLevel` hands out a reference into `l`, so the edits below change the level
        // that is returned.
        json l = stillLevel();
        auto& s = settingOfLevel(l);
        s["fallAllBall"] = fallAllBall;
        s["startDownBall"] = firstFill;
        s["ballWeights"] = std::move(weights);
        // The range is wide enough to hold every count used here, so `batch` alone decides the
        // record sizes and records follow each other at 0.1 s.
        s["downRangs"] = json::array({{{"minRang", -1000}, {"maxRang", 1000}, {"batch", batch}, {"downInterval", 0.1}}});
        return l;
    }
    static json colour(const char* c, int w) { return {{"ballType", "ColorBall"}, {"colorType", c}, {"weights", w}}; }
    std::vector<int> queuedSizes() const {
        std::vector<int> out;
        for (const WillDown& w : gm->batchDownList) out.push_back(w.num);
        return out;
    }
    // Balls already being eliminated are left out although their objects may still exist.
    int colourBallsOf(SortType s, bool fixedOnly = false) const {
        int n = 0;
        for (ColorBall* b : world.findObjectsOfType<ColorBall>())
            if (b->sort == s && !b->isEliminat && (!fixedOnly || b->isFix)) ++n;
        return n;
    }
};

TEST_F(DropQueueTest, AWeightedRefillCoversTheDeficitInRecordsOfTheBatch) {
    serveLevel(1, level(7, json::array({colour("Red", 1)})));
    loadLevel(1);
    struct Case {
        int batch;
        std::vector<int> records;
    };
    // Each pass starts from an empty queue and a bare board, so the deficit is the full 7. The
    // batch comes from the argument, not from the level's range.
    for (const Case& c : {Case{3, {3, 3, 1}}, Case{0, {7}}, Case{7, {7}}}) {
        gm->batchDownList.clear();
        gm->RomdbyWeights(0, c.batch);
        EXPECT_EQ(queuedSizes(), c.records) << c.batch;
    }
    placeRow(SortType::Red, {-2, 0}, 1);
    world.tick();
    gm->batchDownList.clear();
    gm->RomdbyWeights(0, 3);
    EXPECT_EQ(queuedSizes(), (std::vector<int>{3, 3})) << "a deficit of 6 with one ball on the board";
}

TEST_F(DropQueueTest, AnOverFullBoardDropsTheWaitingWeightedRecordsButKeepsTheFixedOnes) {
    serveLevel(1, level(1, json::array({colour("Red", 1)})));
    startLevel(1);
    placeRow(SortType::Blue, {-2, 0}, 3);
    world.tick();
    // Weighted red and fixed green records alternate. With a target of 1 and three blue balls
    // placed the deficit is negative, so the red record still waiting must go, while the greens of
    // 2 and 1 must stay.
    gm->batchDownList = {WillDown(BallType::ColorBall, SortType::Red, false, 2),
                         WillDown(BallType::ColorBall, SortType::Green, true, 2),
                         WillDown(BallType::ColorBall, SortType::Red, false, 2),
                         WillDown(BallType::ColorBall, SortType::Green, true, 1)};
    gm->nowIndex = 1;  // the first record has dropped
    gm->RomdbyWeights(0, 3);
    // The index has to return to 0 together with the rebuilt list. Left at 1, it would skip the
    // first fixed record and drop one green ball instead of three.
    EXPECT_EQ(gm->nowIndex, 0);
    ASSERT_EQ(gm->batchDownList.size(), 2u);
    EXPECT_TRUE(gm->batchDownList[0].isFix && gm->batchDownList[1].isFix);

    gm->CreateBall(0.1f, false);
    world.runFor(0.3);
    EXPECT_EQ(colourBallsOf(SortType::Green, true), 3) << "the fixed refill was lost";
    // A drop chain that reaches the end of the queue empties it and rewinds the index, ready for
    // the next refill.
    EXPECT_TRUE(gm->batchDownList.empty());
    EXPECT_EQ(gm->nowIndex, 0);
}

TEST_F(DropQueueTest, TheFirstFillQueuesTheFixedSupplyAndTheWholeDeficitShuffled) {
    // The fixed supply comes on top of `fallAllBall`: 12 weighted balls plus 7 green ones make 19.
    // Red and blue are checked as a sum because their split depends on the draws, and the shuffled
    // order itself is not asserted.
    json weights = json::array({colour("Red", 10), colour("Blue", 10),
                                {{"ballType", "ColorBall"}, {"colorType", "Green"}, {"isFixNum", true}, {"fixNum", 7}}});
    serveLevel(1, level(12, weights, 3, true));
    loadLevel(1);
    world.runFor(2.0);
    EXPECT_EQ(colourBallsOf(SortType::Green, true), 7);
    EXPECT_EQ(colourBallsOf(SortType::Red) + colourBallsOf(SortType::Blue), 12);
    EXPECT_EQ(static_cast<int>(gm->colorBalls.size()), 19);
    EXPECT_TRUE(gm->batchDownList.empty());
}

TEST_F(DropQueueTest, TheSeededRandomServiceReplaysTheDraws) {
    // A batch of 1 turns the deficit of 60 into 60 records, each with a colour of its own, which
    // gives a long sequence to compare between seeds.
    serveLevel(1, level(60, json::array({colour("Red", 10), colour("Blue", 10), colour("Green", 10)}), 1));
    loadLevel(1);
    auto draw = [&](std::uint32_t seed) {
        world.service<Random>().setSeed(seed);
        gm->batchDownList.clear();
        gm->RomdbyWeights(0, 1);
        std::vector<SortType> colours;
        for (const WillDown& w : gm->batchDownList) colours.push_back(w.color);
        return colours;
    };
    const auto first = draw(3);
    ASSERT_EQ(first.size(), 60u);
    EXPECT_EQ(draw(3), first);
    EXPECT_NE(draw(4), first);
    // Three equal weights give about 20 of each colour in 60 draws, so the bound of 5 only catches
    // an entry that is hardly drawn.
    for (SortType s : {SortType::Red, SortType::Blue, SortType::Green})
        EXPECT_GT(std::count(first.begin(), first.end(), s), 5) << "every entry takes its share";
}

TEST_F(DropQueueTest, FixedRecordsSplitByTheBatchAndAGoalPieceRecordEndsTheWalk) {
    serveLevel(1, level(10, json::array({colour("Red", 1)}), 3));
    loadLevel(1);
    EXPECT_EQ(gm->ByFixAddBatch({}, 0), 0);
    // The return value is the number of balls queued, not of records: 7 balls in three records
    // return 7.
    EXPECT_EQ(gm->ByFixAddBatch({WillDown(BallType::ColorBall, SortType::Red, true, 7)}, 0), 7);
    EXPECT_EQ(queuedSizes(), (std::vector<int>{3, 3, 1}));
    gm->batchDownList.clear();
    // Goal pieces ignore the batch of 3 and are queued one per record, so 2 become two records of
    // 1. The five red balls behind them are not queued, hence the return value of 2.
    EXPECT_EQ(gm->ByFixAddBatch({WillDown(BallType::Soda, SortType::Default, true, 2),
                                 WillDown(BallType::ColorBall, SortType::Red, true, 5)},
                                0),
              2);
    ASSERT_EQ(gm->batchDownList.size(), 2u);
    for (const WillDown& w : gm->batchDownList) {
        EXPECT_EQ(w.type, BallType::Soda);
        EXPECT_EQ(w.num, 1);
    }
}

TEST_F(DropQueueTest, OwedDyeRecoloursTheNextRecordOnly) {
    serveLevel(1, level(9, json::array({colour("Red", 1)}), 3));
    loadLevel(1);
    gm->DyeNeedColor = SortType::Purple;
    gm->DyeNeedColorNum = 1;
    gm->RomdbyWeights(0, 3);
    ASSERT_EQ(gm->batchDownList.size(), 3u);
    EXPECT_EQ(gm->batchDownList[0].color, SortType::Purple);
    // The key string has to change along with the colour, or the record would name one piece and
    // carry the colour of another.
    EXPECT_EQ(gm->batchDownList[0].BallTypeString, "ColorBallPurple");
    EXPECT_EQ(gm->batchDownList[1].color, SortType::Red);
    EXPECT_EQ(gm->batchDownList[2].color, SortType::Red);
    // The debt shrinks by the size of the recoloured record and is not clamped: 1 - 3 = -2.
    // Anything at or below 0 means no dye is owed, so the next two records stay red.
    EXPECT_EQ(gm->DyeNeedColorNum, -2);
}

TEST_F(DropQueueTest, NothingDropsDuringTheBonusPhase) {
    serveLevel(1, level(9, json::array({colour("Red", 1)}), 3));
    startLevel(1);
    gm->isRewardTime = true;
    gm->RomdbyWeights(0, 3);
    // Called even though the queue should be empty: records queued in spite of the flag would then
    // show up as balls or as a leftover queue.
    gm->CreateBall(0.1f, true);
    world.runFor(0.5);
    EXPECT_TRUE(gm->batchDownList.empty());
    EXPECT_EQ(gm->nowIndex, 0);
    EXPECT_EQ(liveColourBalls(), 0);
}

TEST_F(DropQueueTest, SpecialPiecesAreToppedUpToTheirViewCountWhileTheSupplyLasts) {
    // `fixNum` is the whole supply and `viewNum` how many are kept in play, so three blue balls
    // come at the start and one stays in reserve. `fallAllBall` is 0, which keeps weighted red
    // balls out of the way.
    json special = {{"ballType", "ColorBall"}, {"colorType", "Blue"},  {"isSpecialDown", true},
                    {"fixNum", 4},             {"viewNum", 3},         {"specialDown", {"DownPoint/DownLine"}}};
    serveLevel(1, level(0, json::array({colour("Red", 1), special}), 3, true));
    loadLevel(1);
    const double loaded = world.clock().seconds();
    auto runUntil = [&](double t) {
        while (world.clock().seconds() < loaded + t) world.tick();
    };
    // The pieces arrive one by one, 0.2 s apart from the load. Checking 0.02 s before and after
    // each moment pins the spacing as well as the count.
    const double expectAt[] = {0.2, 0.4, 0.6};
    for (int i = 0; i < 3; ++i) {
        runUntil(expectAt[i] - 0.02);
        EXPECT_EQ(colourBallsOf(SortType::Blue), i) << "before " << expectAt[i];
        runUntil(expectAt[i] + 0.02);
        EXPECT_EQ(colourBallsOf(SortType::Blue), i + 1) << "after " << expectAt[i];
    }
    world.runFor(1.5);  // the level starts
    // Only the count is lowered and no ball is taken off the board, so a replacement shows as a
    // fourth blue ball.
    auto leaves = [&] {
        *gm->SpecailBallNum.find("ColorBall_Blue") -= 1;
        gm->DownSpecailBall(false);
        world.runFor(0.3);
    };
    leaves();
    EXPECT_EQ(colourBallsOf(SortType::Blue), 4) << "the first piece that left is replaced";
    leaves();
    EXPECT_EQ(colourBallsOf(SortType::Blue), 4) << "the supply of 4 is used up";
}

TEST_F(DropQueueTest, DropPointsAvoidTerrainAndFallBackWhenTheAreaIsCovered) {
    json l = level(10, json::array({colour("Red", 1)}));
    // A solid block of terrain over the left half of the drop area (x -2..2, y 3.5..4.5).
    auto& dx = l["children"][0]["children"][0];
    // The block spans x -2 to 0 and y 3.4 to 4.6, slightly taller than the drop area, which leaves
    // only x from 0 to 2 free.
    dx["components"].push_back({{"type", "BoxCollider2D"}, {"fields", {{"size", {2, 1.2}}, {"offset", {-1, 4}}}}});
    serveLevel(1, l);
    loadLevel(1);
    for (int i = 0; i < 200; ++i) {
        const Vec2 p = gm->RomdDownPos();
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LE(p.x, 2.0f);
        EXPECT_GE(p.y, 3.5f);
        EXPECT_LE(p.y, 4.5f);
    }
    gm->DestoryLevel();
    world.tick();

    // Now the block spans x -2.5 to 2.5 and y 3 to 5 and covers the whole area, so a search that
    // retried until it found a free spot would never return.
    dx["components"].back()["fields"] = {{"size", {5, 2}}, {"offset", {0, 4}}};
    serveLevel(2, l);
    loadLevel(2);
    const Vec2 p = gm->RomdDownPos();  // every draw is on terrain: bounded, then a spot in the area
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_NEAR(p.y, 4.0f, 0.5f);
}

TEST_F(DropQueueTest, AShuffleOfOneKeepsItAndOfTwoAlwaysSwaps) {
    // A shuffle that could leave a pair in place would almost surely return {1, 2} for at least
    // one of twenty seeds.
    for (int seed = 0; seed < 20; ++seed) {
        world.service<Random>().setSeed(static_cast<std::uint32_t>(seed));
        std::vector<int> one{7}, two{1, 2};
        EXPECT_EQ(gm->ListRandom(one), std::vector<int>{7});
        EXPECT_EQ(gm->ListRandom(two), (std::vector<int>{2, 1}));
    }
}

TEST_F(DropQueueTest, ALevelWithoutDropRangesClearsButDoesNotRefill) {
    json l = level(20, json::array({colour("Red", 1)}));
    settingOfLevel(l)["downRangs"] = json::array();
    serveLevel(1, l);
    startLevel(1);
    auto row = placeRow(SortType::Red, {-1, 0}, 3);
    world.tick();
    gm->TapAt(row[0]->transform().position().xy());
    world.runFor(1.0);
    // The tap still spends its step and clears the row. With no range there is no batch size to
    // refill by, so the board stays empty despite a target of 20.
    EXPECT_EQ(gm->RemainingSteps.value(), 19);
    EXPECT_EQ(liveColourBalls(), 0);
    EXPECT_EQ(gm->JudgeBatch(5), -1);
}

TEST_F(DropQueueTest, AClusteredDropWithoutItsStagePositionsDropsScattered) {
    serveLevel(1, level(6, json::array({colour("Red", 1)}), 3));
    startLevel(1);
    gm->LevelStep = 1;  // the level lists positions for stage 0 only
    gm->RomdbyWeights(0, 3);
    // `true` asks for the clustered drop. With no positions listed for stage 1, all six balls must
    // still arrive, as two records of 3.
    gm->CreateBall(0.1f, true);
    world.runFor(0.3);
    EXPECT_EQ(liveColourBalls(), 6);
}

}  // namespace
