// The charged skill's bottle on a real board: how it is readied, what a tap on it does, and that
// it neither fuses nor joins a chain.
#include <gtest/gtest.h>

#include <algorithm>

#include "bridge/umeng_dis_mgr.h"
#include "foundation/ui/ui_root.h"
#include "gameplay/pieces/acting_fixture.h"
#include "gameplay/props/magic_bottle.h"
#include "gameplay/props/prop_components.h"
#include "platform/physics/collider2d.h"

using namespace wex;
using namespace wex::testing;

namespace {

// Puts the magic bottle on an acting board and checks its state after Init, the effect of a tap
// and its bookkeeping. The placing helper spawns a bottle from the pool, initialises it and enters
// it in the manager's bottle list, which a tap during play must clear again. Tests then call
// OnClick directly, or tap the board where the step cost matters. The use counter depends on the
// current and unlocked level, so tests that read it set both first.
class MagicBottleTest : public ActingBoardTest {
protected:
    // The prop component types are registered after the base fixture is up and before a bottle is
    // spawned, since its template needs them.
    void SetUp() override {
        ActingBoardTest::SetUp();
        registerPropComponents();
    }
    // A bottle placed as the HUD places it.
    MagicBottle& placeBottle(Vec2 at) {
        Transform& t = Pool::Instance().Spawn(Pool::Prop_PoolName, Pool::MagicBottle);
        t.setPosition(at);
        t.setLocalScale(1.2f);
        auto* bottle = t.GetComponent<MagicBottle>();
        EXPECT_NE(bottle, nullptr);
        bottle->Init(std::nullopt);
        t.setParent(gm->allBallParent.get());
        // The entry follows the object and not this one spawn, so it still matches after the
        // bottle has gone back to its pool.
        gm->magicBottles.push_back(Ref<Component>(bottle));
        return *bottle;
    }
    // A use that was never sent reads as 0, which the replay test relies on.
    int uses() { return UmengDisMgr::Instance().mDic_OnNumber["dj_magic_use"]; }
    bool listed(const MagicBottle& b) const {
        return std::any_of(gm->magicBottles.begin(), gm->magicBottles.end(),
                           [&](const Ref<Component>& r) { return r.get() == &b; });
    }
    // A missing child counts as not shown, so a false result alone does not prove that the child
    // exists.
    static bool shows(const GameObject* go) { return go && go->activeSelf(); }
};

TEST_F(MagicBottleTest, ABottleNeitherFusesNorChainsAndShowsItsGlowHalfASecondAfterInit) {
    MagicBottle& b = placeBottle({0, 0});
    EXPECT_FALSE(b.CanFusion);
    EXPECT_FALSE(b.canTiggle);
    EXPECT_TRUE(b.GetComponent<Collider2D>()->enabled());
    EXPECT_FALSE(shows(b.gameObject().child(MagicBottle::kGlowChild)));
    // Checked at 0.45 s and again at 0.55 s, which brackets the half second on both sides.
    world.runFor(0.45);
    EXPECT_FALSE(shows(b.gameObject().child(MagicBottle::kGlowChild)));
    world.runFor(0.1);
    EXPECT_TRUE(shows(b.gameObject().child(MagicBottle::kGlowChild)));

    b.SetReady(b);
    EXPECT_FALSE(b.isReady) << "a bottle never joins a chain";
}

TEST_F(MagicBottleTest, ATapClearsTheMostCommonColourAndTakesTheBottleOffTheBoard) {
    // The current level equals the highest unlocked one, so the use event is sent; a replay of a
    // lower level sends none.
    DataManager::Instance().data.UnlockLevel = 7;
    gm->CurrentLevel = 7;
    // The balls stand 0.74 apart, two radii of 0.37, so three blue ones touch in a row and
    // outnumber the single red.
    for (int i = 0; i < 3; ++i) pooledBall(SortType::Blue, {-2.5f + 0.74f * i, -3});
    pooledBall(SortType::Red, {-2.5f, 0});
    MagicBottle& b = placeBottle({1, 2});
    world.tick();

    b.OnClick();
    EXPECT_EQ(uses(), 1);
    EXPECT_FALSE(b.gameObject().activeInHierarchy()) << "back in its pool";
    EXPECT_FALSE(listed(b));
    b.OnClick();
    EXPECT_EQ(uses(), 1) << "a bottle already fired fires no more";

    world.runFor(1.4);
    int blue = 0;
    // Entries of cleared balls may be empty, so each reference is tested before its colour is
    // read.
    for (const Ref<ColorBall>& r : gm->colorBalls)
        if (r && r->sort == SortType::Blue) ++blue;
    EXPECT_EQ(blue, 0);
}

TEST_F(MagicBottleTest, ATapOnTheBoardFiresTheBottleForOneStep) {
    pooledBall(SortType::Blue, {0, -3});
    MagicBottle& b = placeBottle({1, 2});
    world.tick();
    const int steps = gm->RemainingSteps.value();
    gm->TapAt(b.transform().position().xy());
    EXPECT_FALSE(b.gameObject().activeInHierarchy());
    EXPECT_EQ(gm->RemainingSteps.value(), steps - 1);
}

TEST_F(MagicBottleTest, AReplayedLowerLevelSendsNoUseEventAndTheLevelEndKeepsTheListForTheHud) {
    DataManager::Instance().data.UnlockLevel = 9;
    gm->CurrentLevel = 4;
    pooledBall(SortType::Blue, {0, -3});
    MagicBottle& b = placeBottle({1, 2});
    // With the level over, the bottle must not take itself off the list, because the HUD is then
    // walking through it.
    gm->OverGame = true;
    b.OnClick();
    EXPECT_EQ(uses(), 0);
    EXPECT_TRUE(listed(b)) << "the HUD empties the list itself after firing every bottle";
    EXPECT_FALSE(b.gameObject().activeInHierarchy());
}

TEST_F(MagicBottleTest, TheInputMaskIsTakenDownShortlyAfterATap) {
    pooledBall(SortType::Blue, {0, -3});
    MagicBottle& b = placeBottle({1, 2});
    // The test raises the mask itself, so the check at the end is about its removal alone.
    UIRoot::Instance().ShowMask();
    b.OnClick();
    world.runFor(MagicBottle::kMaskDelay + 0.05);
    EXPECT_FALSE(UIRoot::Instance().IsMaskShown());
}

}  // namespace
