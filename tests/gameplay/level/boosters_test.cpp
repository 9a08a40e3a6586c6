// The pre-level boosters: which are spent and placed, their gears and places, and whether they
// join the live prop list.
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/props/prop_test_fixture.h"

using namespace wex;
using namespace wex::testing;

namespace {

// Calls the booster step with one flag per booster and checks the stock, the bombs on the board
// and the live prop list. The flag at index i spends one from BombProp[i] and places a bomb of
// gear i + 1. Bombs are found by searching the world, not through the prop list, because below
// level 5 a bomb can be on the board without being listed.
class BoostersTest : public PropBoardTest {
protected:
    std::vector<EliminatBomb*> bombs() { return world.findObjectsOfType<EliminatBomb>(); }
    static bool listed(const Prop& p) {
        const auto& all = PropManger::Instance().allProp;
        return std::any_of(all.begin(), all.end(), [&](const Ref<Prop>& r) { return r.get() == &p; });
    }
};

TEST_F(BoostersTest, TheChosenBoostersAreSpentAndPlacedWithTheirGearsAtDropPoints) {
    // One level on each side of the threshold at 5; both numbers serve the same still board, so
    // the level number is what differs.
    for (int level : {1, 5}) {
        SCOPED_TRACE("unlocked level " + std::to_string(level));
        serveLevel(level, stillLevel(20));
        startLevel(level);
        DataManager::Instance().data.BombProp = {1, 1, 1};
        gm->BegInCreateProp({true, false, true});
        EXPECT_EQ(DataManager::Instance().data.BombProp, (std::array<int, 3>{0, 1, 0}));
        std::vector<EliminatBomb*> placed = bombs();
        ASSERT_EQ(placed.size(), 2u);
        std::vector<int> gears;
        for (EliminatBomb* b : placed) {
            gears.push_back(b->Gear);
            EXPECT_EQ(b->gameObject().name().rfind("HorizontalProp", 0), 0u);
            EXPECT_FLOAT_EQ(b->transform().localScale().x, 1.6f);
            const Vec3 at = b->transform().position();
            // The drop line is 4 by 1 and centred on (0, 4), which gives x from -2 to 2 and y from
            // 3.5 to 4.5.
            EXPECT_TRUE(at.x >= -2 && at.x <= 2 && at.y >= 3.5f && at.y <= 4.5f) << "inside the drop area";
            EXPECT_EQ(listed(*b), level >= 5) << "below level 5 the boosters stay off the live list";
        }
        // Sorted so that the check does not depend on the order in which the search finds the
        // bombs.
        std::sort(gears.begin(), gears.end());
        EXPECT_EQ(gears, (std::vector<int>{1, 3}));
        // The next pass counts bombs across the whole world, so this pass's bombs are sent away
        // first.
        for (EliminatBomb* b : placed) b->Eliminat();
        gm->DestoryLevel();
    }
}

TEST_F(BoostersTest, ABoosterWithoutStockIsNeitherPlacedNorOwed) {
    DataManager::Instance().data.BombProp = {0, 2, 1};
    gm->BegInCreateProp({true, true, false});
    // The first booster is chosen with no stock and stays at 0 instead of going to -1, the second
    // goes from 2 to 1, and the third is not chosen and keeps its 1.
    EXPECT_EQ(DataManager::Instance().data.BombProp, (std::array<int, 3>{0, 1, 1}));
    ASSERT_EQ(bombs().size(), 1u);
    EXPECT_EQ(bombs()[0]->Gear, 2);
}

TEST_F(BoostersTest, BelowLevelFiveTheLiveListIsEmptiedAfterTheBoosters) {
    Prop* own = gm->CreateProp(Porp_Size::小, {0, 0}, SortType::Red, 1, false);
    ASSERT_NE(own, nullptr);
    // The flag list may be shorter than three; a booster without a flag counts as not chosen.
    gm->BegInCreateProp({false, true});
    EXPECT_TRUE(PropManger::Instance().allProp.empty());
    EXPECT_EQ(bombs().size(), 2u) << "both stay on the board";
}

TEST_F(BoostersTest, AnUnlistedBoosterStillFiresAndClears) {
    gm->BegInCreateProp({true});
    ASSERT_EQ(bombs().size(), 1u);
    EliminatBomb& booster = *bombs()[0];
    // A kinematic body does not fall, so the bomb is still at the origin, beside the ball, when
    // the tap comes.
    booster.GetComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    booster.transform().setPosition(Vec3{0, 0, 0});
    const Ref<Ball> beside = placeBall(SortType::Blue, {0.9f, 0}).thisSpawn();
    world.tick();
    gm->TapAt({0, 0});
    world.runFor(1.0);
    // The ball may already be gone or still be on its way out; either shows that the blast reached
    // it.
    EXPECT_TRUE(!beside || beside->isEliminat);
    EXPECT_TRUE(bombs().empty());
}

}  // namespace
