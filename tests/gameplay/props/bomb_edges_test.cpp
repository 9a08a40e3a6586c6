// The line, cross and circle bomb at its edges on the real physics: a bomb a level template holds
// (destroyed when it goes off, off the registry even after the level is over), the sparks of a
// gear-3 bomb on a pooled instance used again, the ring border at exactly 0.53 and a tap on a
// bomb that has already fired.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gameplay/props/placed_prop_level.h"
#include "gameplay/props/prop_test_fixture.h"

using namespace wex;
using namespace wex::testing;

namespace {

class BombEdgeTest : public PropBoardTest {
protected:
    // The registry holds an entry for this object (also one pinned to a spawn that has ended).
    static bool listed(const Ref<Prop>& any) {
        for (const Ref<Prop>& r : PropManger::Instance().allProp)
            if (r.sameAs(any)) return true;
        return false;
    }
    // Active instances of a pool template, found by the name they are spawned under.
    int activeCopiesOf(std::string_view templateName) {
        int n = 0;
        for (SpriteRenderer* s : world.findObjectsOfType<SpriteRenderer>()) {
            const GameObject& go = s->gameObject();
            if (go.activeInHierarchy() && go.name().rfind(std::string(templateName), 0) == 0) ++n;
        }
        return n;
    }
};

// ---------------------------------------------------------------- a bomb placed in a level

struct LeaveCase {
    const char* name;
    bool placedInTemplate;
    bool levelOverBeforeItLeaves;
    bool listedAfterwards;
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class BombLeavesTest : public BombEdgeTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(BombLeavesTest, APlacedBombIsDestroyedAndUnlistedWhateverTheLevelsStateAPooledOneFollowsTheLevel) {
    const LeaveCase c = GetParam();
    EliminatBomb* bomb = nullptr;
    if (c.placedInTemplate) {
        gm->DestoryLevel();
        serveLevel(2, levelWithPlacedProps({{"HorizontalProp", {0, 0}, 1}}));
        startLevel(2);
        const std::vector<EliminatBomb*> placed = world.findObjectsOfType<EliminatBomb>();
        ASSERT_EQ(placed.size(), 1u);
        bomb = placed[0];
        EXPECT_TRUE(bomb->des);
        EXPECT_TRUE(listed(Ref<Prop>(bomb))) << "it initialised itself before its first frame";
        EXPECT_TRUE(bomb->gameObject().find("Gears/Gear1")->activeSelf());
    } else {
        bomb = &placeBomb({0, 0}, 1);
        world.tick();
        EXPECT_FALSE(bomb->des);
    }
    const Ref<GameObject> object(&bomb->gameObject());
    const Ref<Prop> any(bomb);
    const Ref<Ball> inBand = placeBall(SortType::Blue, {1.5f, 0}).thisSpawn();
    world.tick();

    gm->TapAt({0, 0});
    world.runFor(0.05);
    if (c.levelOverBeforeItLeaves) gm->OverGame = true;
    world.runFor(1.0);
    EXPECT_TRUE(!inBand || inBand->isEliminat) << "the blast ran";
    EXPECT_EQ(listed(any), c.listedAfterwards);
    if (c.placedInTemplate)
        EXPECT_FALSE(object) << "destroyed, not handed to a pool it never came from";
    else
        EXPECT_TRUE(object && !object->activeSelf()) << "back in its pool";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BombLeavesTest,
    ::testing::Values(LeaveCase{"PlacedWhileTheLevelRuns", true, false, false},
                      LeaveCase{"PlacedAfterTheLevelIsOver", true, true, false},
                      LeaveCase{"PooledWhileTheLevelRuns", false, false, false},
                      LeaveCase{"PooledAfterTheLevelIsOverStaysListed", false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- sparks on a pooled bomb

class SparksTest : public BombEdgeTest, public ::testing::WithParamInterface<int> {};

TEST_P(SparksTest, SparksShowExactlyAtGearThreeAlsoOnAnInstanceThatShowedThemBefore) {
    const int nextGear = GetParam();
    EliminatBomb& first = placeBomb({0, 0}, 3);
    EXPECT_TRUE(first.gameObject().findChild("huohua")->activeSelf());
    world.tick();
    gm->TapAt({0, 0});
    world.runFor(1.0);
    ASSERT_FALSE(first.gameObject().activeSelf()) << "back in its pool";

    EliminatBomb& again = placeBomb({0, 1}, nextGear);
    ASSERT_EQ(&again, &first) << "the pool hands out the same instance";
    EXPECT_EQ(again.gameObject().findChild("huohua")->activeSelf(), nextGear == 3) << "gear " << nextGear;
    for (int g = 1; g <= 3; ++g)
        EXPECT_EQ(again.gameObject().find("Gears/Gear" + std::to_string(g))->activeSelf(), g == nextGear);
}

INSTANTIATE_TEST_SUITE_P(NextUse, SparksTest, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Gear" + std::to_string(info.param); });

// ---------------------------------------------------------------- the ring border

TEST_F(BombEdgeTest, APieceExactly053AwayIsInRingOneAndGoesOneRingAfterTheNearerOnes) {
    const Ref<Ball> inside = placeBall(SortType::Blue, {-std::nextafter(0.53f, 0.0f), 0}).thisSpawn();
    const Ref<Ball> border = placeBall(SortType::Blue, {0, 0.53f}).thisSpawn();
    EliminatBomb& bomb = placeBomb({0, 0}, 3);
    world.tick();
    ASSERT_EQ(Vec3::distance(border->transform().position(), bomb.transform().position()), 0.53f);
    const std::optional<PropRings> rings = bomb.DetectionRange2();
    ASSERT_TRUE(rings);
    auto ringOf = [&](const Ball& b) {
        for (const auto& [k, colliders] : *rings)
            for (const Ref<Collider2D>& col : colliders)
                if (col && col->GetComponent<Ball>() == &b) return k;
        return -1;
    };
    EXPECT_EQ(ringOf(*inside.get()), 0);
    EXPECT_EQ(ringOf(*border.get()), 1);

    // Fired: the nearer piece goes with the first ring, the border piece with the next.
    gm->TapAt({0, 0});
    while (!inside->isEliminat && world.clock().now() < secondsToMicros(30)) world.tick();
    EXPECT_FALSE(border->isEliminat) << "ring 1 waits 0.025 s after ring 0";
    world.runFor(0.05);
    EXPECT_TRUE(!border || border->isEliminat);
}

// ---------------------------------------------------------------- tapping a fired bomb

TEST_F(BombEdgeTest, TappingABombThatHasFiredRunsOnlyTheBaseStep) {
    placeBall(SortType::Blue, {1.5f, 0});
    EliminatBomb& bomb = placeBomb({0, 0}, 1);
    world.tick();
    gm->TapAt({0, 0});
    ASSERT_FALSE(bomb.canTiggle);
    UIRoot::Instance().HideMask();

    gm->TapAt({0, 0});  // during its swell, before it has left
    EXPECT_EQ(gm->RemainingSteps.value(), 18) << "a tap on a prop costs a step";
    EXPECT_FALSE(maskShown()) << "a bomb that can no longer trigger shows no mask";
    EXPECT_FALSE(bomb.CanFusion);
    world.runFor(0.16);
    EXPECT_EQ(activeCopiesOf(Pool::HengBomb), 1) << "one blast, not two";
    EXPECT_NEAR(bomb.transform().localScale().x, 1.6f + EliminatBomb::kSwell, 1e-3f) << "it swelled once";
    world.runFor(1.0);
    EXPECT_EQ(gm->LevelScore.value(), 10) << "the band's ball was cleared once";
    EXPECT_FALSE(maskShown());
}

}  // namespace
