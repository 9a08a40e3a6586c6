// The hit of the special pieces a clear touched: the hit order and its clear indices per kind,
// the special-drop counts and top-ups, the water from soda cans, the refill of cleared fixed
// pieces, skipped pieces, the energy, and the green circle bomb a tapped group reaches.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/level/board_fixture.h"
#include "gameplay/level/recording_pieces.h"
#include "gameplay/pieces/corn.h"

using namespace wex;
using namespace wex::testing;
using nlohmann::json;

namespace {

// The counter that a clear lowers is keyed by the two names joined with an underscore, so
// ("Chocolate", "Coat") is read back as "Chocolate_Coat", and viewNum is the number it starts
// from. fixNum is the supply that top-ups draw on. It defaults to 0, so the first top-up takes it
// to -1.
json specialEntry(const std::string& kind, const std::string& colour, int viewNum, int fixNum = 0) {
    return {{"ballType", kind},   {"colorType", colour}, {"isSpecialDown", true},
            {"viewNum", viewNum}, {"fixNum", fixNum},    {"weights", 0}};
}

// Each test starts a level, places recorders that note the index of every hit they take, and then
// either taps a colour group next to them or calls hit(). The tap road includes the wait before
// the hit, while hit() runs the pass at once. Most expected indices come from a piece's 1-based
// place in the touched list, so the order of that list matters.
class SpecialHitTest : public BoardTest {
protected:
    // A still level `n` whose spawn entries are the still board's plus `extra`.
    void start(int n, const json& extra = json::array(), float riseNum = 0) {
        // The 20 is the step count the level starts with, which is why one spent tap leaves 19.
        // All edits to the JSON must come before serveLevel, as the level is started from what was
        // served. Extra entries go behind the still board's own, so a single extra entry is
        // ballWeights.back() once the level runs.
        json level = stillLevel(20);
        for (const json& e : extra) settingOfLevel(level)["ballWeights"].push_back(e);
        settingOfLevel(level)["riseNum"] = riseNum;
        serveLevel(n, level);
        startLevel(n);
    }
    GameObject* pieces() { return &gm->allBallParent->gameObject(); }
    RecordingPiece& special(BallType kind, SortType sort, Vec2 at, bool fixed = false, int gear = 1) {
        return placeRecorder(world, pieces(), kind, sort, at, fixed, gear);
    }
    // Lists the pieces as touched by a clear, in this order, and hits them.
    void hit(std::initializer_list<Ball*> touched) {
        // The list takes the handle from thisSpawn() rather than the bare pointer, so an entry can
        // outlive its piece and still be recognised as gone.
        for (Ball* b : touched) gm->ClickSpecailBall.push_back(b->thisSpawn());
        gm->ElimintNoColorlBall();
    }
    // The result of find is dereferenced unchecked, so the key must belong to a kind the level
    // already counts, such as one passed to start through specialEntry.
    int count(const std::string& key) { return *gm->SpecailBallNum.find(key); }
};

// ---------------------------------------------------------------- after a tap

class TwoChocolatesTest : public SpecialHitTest, public ::testing::WithParamInterface<bool> {};

// The chocolates sit right below the first and third ball of the row, and the first ball is
// tapped, so the left one is touched first. With a Chocolate/Coat entry in the level they count as
// special drops and get their bare turns, 1 and 2. Without it they are ordinary placed pieces and
// get turn + 1, so 2 and 3.
TEST_P(TwoChocolatesTest, AreHitAQuarterSecondAfterTheTapInTheirTouchOrder) {
    const bool specialDrop = GetParam();
    start(1, specialDrop ? json::array({specialEntry("Chocolate", "Coat", 2)}) : json::array());
    auto row = placeRow(SortType::Red, {-1, 0}, 3);
    RecordingPiece& first = special(BallType::Chocolate, SortType::Coat, {-1, -0.74f});
    RecordingPiece& second = special(BallType::Chocolate, SortType::Coat, {-1 + 2 * 0.74f, -0.74f});
    world.tick();
    gm->TapAt(row[0]->transform().position().xy());
    // The two runs bracket the delay: 0.22 s after the tap nothing may have happened, and at 0.28
    // s both hits must be in.
    world.runFor(GameManager::kSpecialHitDelay - 0.03);
    EXPECT_TRUE(first.hits.empty()) << "the hit waits 0.25 s";
    world.runFor(0.06);
    const int plus = specialDrop ? 0 : 1;
    EXPECT_EQ(first.hits, std::vector<int>{1 + plus});
    EXPECT_EQ(second.hits, std::vector<int>{2 + plus});
    EXPECT_TRUE(gm->ClickSpecailBall.empty());
}

// Bool() yields false and true, and the lambda turns them into readable test names in place of an
// index.
INSTANTIATE_TEST_SUITE_P(SpecialDropOrNot, TwoChocolatesTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SpecialDrop" : "Placed"; });

// ---------------------------------------------------------------- each kind's hit

TEST_F(SpecialHitTest, EachKindTakesItsHitWithItsIndexAndTheSpecialDropsAreCounted) {
    // Level 6 is used because the pass adds energy there, which the last checks need. Both
    // counters start at 3, so one counted hit leaves 2.
    start(6, json::array({specialEntry("Chocolate", "Coat", 3), specialEntry("CornKernel", "Default", 3)}));
    // Top-ups wait while the level is over, so the counts show the hits alone.
    gm->OverGame = true;
    struct Row {
        BallType kind;
        SortType sort;
        int gear;
        std::vector<int> hits;
        const char* why;
    };
    // The row order is part of the test: a piece's turn is its row number counted from 1, and the
    // vortex uses up turn 1 without being hit. The hive in row 8 therefore gets 8 + 1 = 9. The
    // layered cube and the ice ball get a plain 1 whatever their turn, so moving or inserting a
    // row changes the other expected values.
    const std::vector<Row> rows = {
        {BallType::Arrive, SortType::Default, 1, {}, "the vortex takes no hit"},
        {BallType::SugarCube, SortType::Red, 2, {1}, "a cube with layers to spare loses one"},
        {BallType::SugarCube, SortType::Red, 1, {4}, "a last-layer cube takes its turn, 3 + 1"},
        {BallType::FreezeBall, SortType::Red, 1, {1}, "an ice ball loses a layer"},
        {BallType::Chocolate, SortType::Coat, 1, {5}, "a special drop takes its turn"},
        {BallType::CornKernel, SortType::Default, 1, {6}, "so does a kernel"},
        {BallType::PopCorn, SortType::Default, 1, {7}, "popcorn of a kernel level takes its turn"},
        {BallType::Hive, SortType::Default, 3, {9}, "any other piece: its turn + 1"},
    };
    std::vector<RecordingPiece*> placed;
    for (std::size_t i = 0; i < rows.size(); ++i)
        placed.push_back(&special(rows[i].kind, rows[i].sort, {-2.5f + 0.74f * static_cast<float>(i), 0}, false,
                                  rows[i].gear));
    world.tick();
    // Energy is compared as a difference, so whatever the level start put there does not matter.
    const int energy = gm->EliminatPower.value();
    for (RecordingPiece* p : placed) gm->ClickSpecailBall.push_back(p->thisSpawn());
    gm->ElimintNoColorlBall();
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(placed[i]->hits, rows[i].hits) << rows[i].why;
    EXPECT_EQ(count("Chocolate_Coat"), 2);
    EXPECT_EQ(count("CornKernel_Default"), 2) << "the popcorn, not the kernel, counts the kernels down";
    EXPECT_EQ(gm->order, 8);
    EXPECT_EQ(gm->EliminatPower.value() - energy, 8) << "every listed piece, the skipped vortex too";
    EXPECT_TRUE(gm->ClickSpecailBall.empty());
}

// The lone hive has turn 1 and is hit with 1 + 1 = 2, which shows that the pass ran and only the
// energy was held back.
TEST_F(SpecialHitTest, BelowLevelSixTheHitAddsNoEnergy) {
    start(5);
    RecordingPiece& hive = special(BallType::Hive, SortType::Default, {0, 0});
    world.tick();
    hit({&hive});
    EXPECT_EQ(hive.hits, std::vector<int>{2});
    EXPECT_EQ(gm->EliminatPower.value(), 0);
}

TEST_F(SpecialHitTest, OnlyASpecialDropThatLeftStartsATopUp) {
    start(1, json::array({specialEntry("Chocolate", "Coat", 1)}));
    // This reference points into the running level's own list, so it shows the supply change live.
    // It stays valid only while no entry is added to or removed from that list.
    BallWeights& entry = gm->level->ballWeights.back();
    RecordingPiece& hive = special(BallType::Hive, SortType::Default, {-1, 0});
    RecordingPiece& chocolate = special(BallType::Chocolate, SortType::Coat, {1, 0});
    world.tick();
    hit({&hive});
    EXPECT_EQ(entry.fixNum, 0) << "no special drop left: no top-up drew on the supply";
    // OverGame is left unset here, since a top-up would otherwise wait and fixNum would stay 0.
    hit({&chocolate});
    EXPECT_EQ(entry.fixNum, -1) << "the top-up ran and found the supply spent";
}

// ---------------------------------------------------------------- soda and water

TEST_F(SpecialHitTest, SodaCansOfOnePassRaiseTheWaterOnceByRiseTimesCans) {
    start(1, json::array(), 0.6f);
    WaterListener water;
    RecordingPiece& a = special(BallType::Soda, SortType::Default, {-1, 0});
    RecordingPiece& b = special(BallType::Soda, SortType::Default, {1, 0});
    RecordingPiece& hive = special(BallType::Hive, SortType::Default, {0, 2});
    world.tick();
    // The hive stands between the cans to show that they need not be neighbours in the list. It
    // takes turn 2, so the second can has turn 3 and is hit with 4. The rise is 0.6 × 2 cans =
    // 1.2, sent as one event and not as two of 0.6.
    hit({&a, &hive, &b});
    ASSERT_EQ(water.rises.size(), 1u);
    EXPECT_FLOAT_EQ(water.rises[0], 1.2f);
    EXPECT_EQ(a.hits, std::vector<int>{2});
    EXPECT_EQ(b.hits, std::vector<int>{4});
    hit({&hive});
    EXPECT_EQ(water.rises.size(), 1u) << "no can, no water";
}

// ---------------------------------------------------------------- refill of fixed pieces

TEST_F(SpecialHitTest, ClearedFixedPiecesComeBackOncePerKeyAndAFixedPopcornAsKernels) {
    // The entry is Green while the refilled pieces are red and blue, so the layer count of 4 is
    // found by kind alone, without regard to colour.
    start(1, json::array({{{"ballType", "ColorBall"}, {"colorType", "Green"}, {"weights", 0}, {"Gern", 4}}}));
    RecordingPiece& red1 = special(BallType::ColorBall, SortType::Red, {-2, 0}, true);
    RecordingPiece& red2 = special(BallType::ColorBall, SortType::Red, {-1, 0}, true);
    RecordingPiece& blue = special(BallType::ColorBall, SortType::Blue, {0, 0}, true);
    RecordingPiece& loose = special(BallType::ColorBall, SortType::Purple, {1, 0}, false);
    RecordingPiece& going = special(BallType::ColorBall, SortType::Cyan, {2, 0}, true);
    going.refill = 0;  // its clear had already started: nothing to refill
    RecordingPiece& kernel = special(BallType::CornKernel, SortType::Default, {-2, 1.5f}, true);
    RecordingPiece& popcorn = special(BallType::PopCorn, SortType::Default, {-1, 1.5f}, true);
    world.tick();
    // The second red comes after the blue on purpose: it must raise the existing red record to 2
    // instead of opening a new one. Records keep the order in which their keys were first touched,
    // giving red, blue, kernel.
    hit({&red1, &blue, &loose, &red2, &going, &kernel, &popcorn});

    ASSERT_EQ(gm->willDowns.size(), 3u) << "a fixed kernel is not refilled";
    EXPECT_EQ(gm->willDowns[0].BallTypeString, "ColorBallRed");
    EXPECT_EQ(gm->willDowns[0].num, 2);
    EXPECT_TRUE(gm->willDowns[0].isFix);
    EXPECT_EQ(gm->willDowns[0].Gern, 4) << "the last spawn entry of the kind gives the layers";
    EXPECT_EQ(gm->willDowns[1].BallTypeString, "ColorBallBlue");
    EXPECT_EQ(gm->willDowns[1].num, 1);
    EXPECT_EQ(gm->willDowns[2].BallTypeString, "CornKernelDefault") << "the popcorn comes back as kernels";
    EXPECT_EQ(gm->willDowns[2].num, 1);
    EXPECT_TRUE(gm->willDowns[2].isFix);

    world.runFor(0.5);
    int droppedKernels = 0;
    for (Corn* c : world.findObjectsOfType<Corn>())
        if (c->ballType == BallType::CornKernel && c->isFix)
            ++droppedKernels;
    EXPECT_EQ(droppedKernels, 1);
    int reds = 0, blues = 0, others = 0;
    // The others bucket catches loose balls and any colour but red and blue, so a zero there shows
    // that neither the loose purple piece nor the cyan one with no refill came back.
    for (ColorBall* b : world.findObjectsOfType<ColorBall>()) {
        if (!b->isFix)
            ++others;
        else if (b->sort == SortType::Red)
            ++reds;
        else if (b->sort == SortType::Blue)
            ++blues;
        else
            ++others;
    }
    EXPECT_EQ(reds, 2) << "the red key's record is dropped once, not again with the blue key";
    EXPECT_EQ(blues, 1);
    EXPECT_EQ(others, 0);
}

// ---------------------------------------------------------------- pieces that left

TEST_F(SpecialHitTest, APieceDestroyedOrDeactivatedBeforeItsHitIsSkippedButCounted) {
    start(6);
    RecordingPiece& gone = special(BallType::Hive, SortType::Default, {-1, 0});
    RecordingPiece& hidden = special(BallType::Chocolate, SortType::Default, {0, 0});
    RecordingPiece& there = special(BallType::Chocolate, SortType::Default, {1, 0});
    world.tick();
    // The list is filled by hand instead of through hit(), because the pieces have to leave
    // between being listed and being hit. Handles must be taken while all three still exist.
    gm->ClickSpecailBall = {gone.thisSpawn(), hidden.thisSpawn(), there.thisSpawn()};
    destroy(&gone.gameObject());
    hidden.gameObject().SetActive(false);
    world.tick();
    const int energy = gm->EliminatPower.value();
    gm->ElimintNoColorlBall();
    EXPECT_TRUE(hidden.hits.empty());
    // This chocolate has no special entry in the level, so it gets its turn + 1: third in the
    // list, 3 + 1 = 4. The destroyed piece's own record is not read, as the piece no longer
    // exists.
    EXPECT_EQ(there.hits, std::vector<int>{4}) << "the skipped pieces still take their places in the order";
    EXPECT_EQ(gm->EliminatPower.value() - energy, 3);
}

// ---------------------------------------------------------------- the green circle bomb

TEST_F(SpecialHitTest, ATappedGroupReachingTheGreenCircleBombFiresItAndNoOtherProp) {
    start(1);
    auto row = placeRow(SortType::Red, {-1, 0}, 3);
    auto& green = placeStandInProp<GreenBombStandIn>(world, pieces(), {-1, -0.6f});
    auto& other = placeStandInProp<OtherPropStandIn>(world, pieces(), {-1 + 2 * 0.74f, -0.6f});
    world.tick();
    gm->RunIdleHint();
    EXPECT_EQ(green.fired, 0) << "the idle hint's search touches no prop";
    gm->TapAt(row[0]->transform().position().xy());
    // At least one firing is asked for, not exactly one, so the test does not depend on how many
    // balls of the group reach the bomb.
    EXPECT_GE(green.fired, 1);
    EXPECT_EQ(other.fired, 0);
    EXPECT_EQ(gm->RemainingSteps.value(), 19) << "the tap on the group still spends its step";
}

}  // namespace
