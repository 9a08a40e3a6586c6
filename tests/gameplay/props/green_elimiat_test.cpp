// The green circle bomb on the real physics: the circle it clears by gear (the green "GBomb"
// ranges, large size), the input mask it shows and always takes down, a bomb a level template
// holds firing and leaving for good, and one caught in another bomb's blast firing from the chain.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/props/green_elimiat.h"
#include "gameplay/props/placed_prop_level.h"
#include "gameplay/props/prop_test_fixture.h"
#include "platform/core/error.h"

using namespace wex;
using namespace wex::testing;

namespace {

class GreenElimiatTest : public PropBoardTest {
protected:
    // A green bomb taken from its pool and initialised as a spawner would, hanging still at `at`.
    GreenElimiat& spawnGreen(Vec2 at, int gear) {
        Transform& t = Pool::Instance().Spawn(Pool::Prop_PoolName, Pool::GreenBomb);
        t.setParent(gm->allBallParent.get());
        t.setPosition(at);
        auto* g = t.GetComponent<GreenElimiat>();
        EXPECT_NE(g, nullptr);
        g->Init(PropInit{Porp_Size::大, gear});
        g->GetComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
        return *g;
    }
    // Loads a level whose template holds the given props and waits out its start.
    void startPlacedLevel(const std::vector<PlacedProp>& props) {
        gm->DestoryLevel();
        serveLevel(2, levelWithPlacedProps(props));
        startLevel(2);
    }
    // The registry holds an entry for this object (also one pinned to a spawn that has ended).
    static bool listed(const Ref<Prop>& any) {
        for (const Ref<Prop>& r : PropManger::Instance().allProp)
            if (r.sameAs(any)) return true;
        return false;
    }
};

// ---------------------------------------------------------------- the circle by gear

struct Probe {
    const char* name;
    Vec2 at;
    int fromGear;  // the lowest gear whose circle reaches it; 4: none
};

// The bomb sits at the origin; a ball (radius 0.37) is cleared when it touches the circle of
// radius 1.5, 1.8 or 2.25 (gears 1 to 3, large size).
const Probe kProbes[] = {
    {"beside the bomb", {1.0f, 0}, 1},
    {"below, inside the small circle", {0, -1.7f}, 1},
    {"on the diagonal just outside the small circle", {1.4f, 1.4f}, 2},
    {"left, just outside the small circle", {-2.1f, 0}, 2},
    {"above, reached only by the large circle", {0, 2.4f}, 3},
    {"lower left, reached only by the large circle", {-1.75f, -1.75f}, 3},
    {"right, outside every circle", {2.7f, 0}, 4},
};

class GreenFootprintTest : public GreenElimiatTest, public ::testing::WithParamInterface<int> {};

TEST_P(GreenFootprintTest, ATappedGreenBombClearsItsCircleAndLeaves) {
    const int gear = GetParam();
    std::vector<Ref<Ball>> balls;
    for (const Probe& p : kProbes) balls.push_back(placeBall(SortType::Blue, p.at).thisSpawn());
    GreenElimiat& bomb = spawnGreen({0, 0}, gear);
    const Ref<Prop> spawn = bomb.thisSpawn(), any(&bomb);
    world.tick();
    ASSERT_EQ(bomb.blastRadius(), (std::optional<float>{gear == 1 ? 1.5f : gear == 2 ? 1.8f : 2.25f}));

    gm->TapAt({0, 0});
    EXPECT_EQ(gm->RemainingSteps.value(), 19);
    world.runFor(1.0);
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const bool cleared = !balls[i] || balls[i]->isEliminat;
        EXPECT_EQ(cleared, gear >= kProbes[i].fromGear) << "gear " << gear << ": the ball " << kProbes[i].name;
    }
    EXPECT_FALSE(spawn) << "a spawned green bomb goes back to its pool after its blast";
    EXPECT_FALSE(listed(any));
}

INSTANTIATE_TEST_SUITE_P(Gears, GreenFootprintTest, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Gear" + std::to_string(info.param); });

TEST_F(GreenElimiatTest, ItsBlastGoesOutwardRingByRing) {
    const Ref<Ball> near = placeBall(SortType::Blue, {0.5f, 0}).thisSpawn();
    const Ref<Ball> far = placeBall(SortType::Blue, {-1.6f, 0}).thisSpawn();  // ring 3
    spawnGreen({0, 0}, 1);
    world.tick();
    gm->TapAt({0, 0});
    EXPECT_TRUE(near->isEliminat) << "the nearest ring is cleared with the tap";
    EXPECT_FALSE(far->isEliminat);
    world.runFor(0.1);
    EXPECT_TRUE(!far || far->isEliminat);
}

TEST_F(GreenElimiatTest, AGearOutsideOneToThreeClearsNothingAndTheBombStays) {
    const Ref<Ball> beside = placeBall(SortType::Blue, {0.8f, 0}).thisSpawn();
    GreenElimiat& bomb = spawnGreen({0, 0}, 1);
    bomb.Gear = 4;
    const Ref<Prop> spawn = bomb.thisSpawn();
    world.tick();
    gm->TapAt({0, 0});
    world.runFor(0.5);
    EXPECT_FALSE(beside->isEliminat);
    EXPECT_TRUE(spawn);
    EXPECT_FALSE(bomb.canTiggle) << "it fired once";
    EXPECT_FALSE(maskShown());
}

// ---------------------------------------------------------------- the input mask

TEST_F(GreenElimiatTest, ItShowsTheMaskAndTakesItDownAfterItsDelay) {
    spawnGreen({0, 0}, 2);
    world.tick();
    gm->TapAt({0, 0});
    EXPECT_TRUE(maskShown());
    world.runFor(GreenElimiat::kMaskDelay - 0.05);
    EXPECT_TRUE(maskShown());
    world.runFor(0.1);
    EXPECT_FALSE(maskShown()) << "a firing green bomb must never leave the board blocked";
}

TEST_F(GreenElimiatTest, TheMaskComesDownAlsoWhenItsColourHasNoPropDataRow) {
    GreenElimiat& bomb = spawnGreen({0, 0}, 1);
    bomb.PropType = SortType::Coat;  // no row: every look-up of the firing fails
    world.tick();
    EXPECT_THROW(gm->TapAt({0, 0}), GameError);
    EXPECT_TRUE(maskShown());
    world.runFor(0.4);
    EXPECT_FALSE(maskShown());
}

TEST_F(GreenElimiatTest, ABombFiredByTheChainAlsoTakesTheMaskDown) {
    GreenElimiat& bomb = spawnGreen({0, 2}, 1);
    world.tick();
    bomb.SetReady(bomb);
    EXPECT_TRUE(bomb.readyMarker()->activeSelf()) << "child 1 of its template is the ready marker";
    world.runFor(0.7);
    EXPECT_TRUE(bomb.canTiggle);
    world.runFor(0.3);
    EXPECT_FALSE(bomb.canTiggle) << "fired 0.8 s after it was queued";
    world.runFor(0.4);
    EXPECT_FALSE(maskShown());
}

// ---------------------------------------------------------------- placed in a level template

TEST_F(GreenElimiatTest, ABombALevelTemplateHoldsInitialisesItselfFiresAndLeavesForGood) {
    startPlacedLevel({{"GreenBomb", {0, -2}, 2}});
    const std::vector<GreenElimiat*> placed = world.findObjectsOfType<GreenElimiat>();
    ASSERT_EQ(placed.size(), 1u);
    GreenElimiat& bomb = *placed[0];
    EXPECT_TRUE(bomb.des) << "no spawner initialised it";
    EXPECT_EQ(bomb.Gear, 2) << "the template's own gear";
    EXPECT_TRUE(listed(Ref<Prop>(&bomb))) << "it initialised itself, so the level lists it";
    EXPECT_TRUE(bomb.canTiggle);
    EXPECT_EQ(bomb.gameObject().tag(), "Prop");

    const Ref<Ball> inside = placeBall(SortType::Blue, {1.5f, -2}).thisSpawn();
    const Ref<Ball> outside = placeBall(SortType::Blue, {-2.6f, -2}).thisSpawn();
    const Ref<GameObject> object(&bomb.gameObject());
    world.tick();
    gm->TapAt({0, -2});
    world.runFor(1.0);
    EXPECT_TRUE(!inside || inside->isEliminat);
    EXPECT_FALSE(outside->isEliminat);
    EXPECT_FALSE(object) << "not from a pool: destroyed, not parked";
    EXPECT_TRUE(liveProps().empty());
    EXPECT_FALSE(maskShown());
}

// ---------------------------------------------------------------- the chain

TEST_F(GreenElimiatTest, ABandThatCatchesAGreenBombFiresItFromTheChain) {
    // The band (8 x 1.5) reaches the green bomb but not the ball above it, which only the green
    // circle (radius 1.5 at gear 1) reaches.
    placeBomb({0, 0}, 1);
    GreenElimiat& green = spawnGreen({2.5f, 0.2f}, 1);
    const Ref<Ball> aboveGreen = placeBall(SortType::Blue, {2.5f, 1.6f}).thisSpawn();
    world.tick();
    gm->TapAt({0, 0});
    world.runFor(0.5);
    EXPECT_TRUE(green.isReady) << "caught by the band";
    EXPECT_FALSE(aboveGreen->isEliminat);
    world.runFor(1.0);
    EXPECT_TRUE(!aboveGreen || aboveGreen->isEliminat) << "the green bomb fired 0.8 s after it was caught";
    EXPECT_TRUE(liveProps().empty());
}

}  // namespace
