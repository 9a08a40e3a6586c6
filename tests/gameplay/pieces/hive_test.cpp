// The honeycomb on a real board: its layers, the piece it releases, a hive the view scrolled
// past, its trigger, and linking touching hives.
#include "gameplay/pieces/hive.h"

#include "gameplay/camera/camera_manager.h"
#include "gameplay/pieces/layered_fixture.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"

using namespace wex;
using namespace wex::testing;

namespace {

// Checks the honeycomb's three layers, the blue ball it releases, and the ways it can end without
// a direct hit. Those are a following view that has moved too far from it, and a piece leaving the
// trigger of a hive linked to it. Gear and the visible child objects must agree after each hit.
// The camera flag is shared state outside the board, so it is put back after each test.
class HiveTest : public LayeredPieceTest {
protected:
    // The camera manager is a singleton, so a flag left on would carry over into later tests.
    // Resetting it here also covers a test that stops early at a failed assertion.
    void TearDown() override {
        CameraManager::Instance().CanMoveCamera = false;
        LayeredPieceTest::TearDown();
    }
    static bool layerShown(const Hive& h, int child) {
        return h.transform().child(child)->gameObject().activeSelf();
    }
    // A hive carries a solid circle and a trigger circle. The solid one is found by its flag and
    // not by component order; the result is null if there is none.
    static CircleCollider2D* solid(const Hive& h) {
        for (const auto& c : h.gameObject().components())
            if (auto* circle = dynamic_cast<CircleCollider2D*>(c.get()); circle && !circle->isTrigger()) return circle;
        return nullptr;
    }
};

TEST_F(HiveTest, ThreeHitsPeelTheLayersAndTheLastCountsTheHiveAndLeavesABlueBall) {
    auto& pass = listen(MEventType::PassConditon);
    gm->nowConditionR.add("Hive_Default", 2);
    Hive& hive = placed<Hive>("Hive", {0, 1});
    world.tick();
    ASSERT_EQ(hive.Gear, 3);
    EXPECT_EQ(hive.typeKey, "Hive_Default");
    EXPECT_TRUE(layerShown(hive, 1));
    EXPECT_TRUE(layerShown(hive, 2));

    EXPECT_EQ(hive.Eliminat(1, false), 0);
    // Layers come off from child 2 to child 1. After the second hit both are hidden, but the hive
    // stays until the third.
    EXPECT_TRUE(layerShown(hive, 1));
    EXPECT_FALSE(layerShown(hive, 2));
    hive.Eliminat(1, false);
    EXPECT_FALSE(layerShown(hive, 1));
    EXPECT_FALSE(layerShown(hive, 2));
    EXPECT_EQ(gm->remainingOf("Hive_Default"), 2);

    const Ref<GameObject> obj(&hive.gameObject());
    hive.Eliminat(1, false);
    // The repeat must neither count the target again (it stays at 1) nor release a second ball.
    hive.Eliminat(1, false);  // hit again before it is gone
    EXPECT_EQ(gm->remainingOf("Hive_Default"), 1);
    ColorBall* freed = colourBallAt({0, 1});
    ASSERT_NE(freed, nullptr);
    EXPECT_EQ(freed->typeKey, "ColorBall_Blue");
    EXPECT_EQ(onBoard<ColorBall>().size(), 1u);
    EXPECT_NE(std::find(gm->colorBalls.begin(), gm->colorBalls.end(), Ref<ColorBall>::pinned(freed)),
              gm->colorBalls.end());
    world.tick();
    EXPECT_FALSE(obj);
    // The single event is checked after the flight has had time to land, so a late duplicate would
    // be seen too.
    waitForFlights();
    EXPECT_EQ(pass.got.size(), 1u);
}

TEST_F(HiveTest, AHiveTheFollowingViewLeftMoreThanTwoUnitsBelowReleasesItsPieceAtOnce) {
    struct Case {
        bool following;
        float y;
        bool released;
    };
    // The limit of two units lies between 2.5 and 1.5. The third case repeats 2.5 with a view that
    // is not following, which releases nothing.
    const Case cases[] = {{true, 2.5f, true}, {true, 1.5f, false}, {false, 2.5f, false}};
    for (const Case& c : cases) {
        CameraManager::Instance().CanMoveCamera = c.following;
        // The hive may already be destroyed after the tick, so it is held by a Ref and tested
        // before each use.
        const Ref<Hive> hive(&placed<Hive>("Hive", {0, c.y}));
        world.tick();
        EXPECT_EQ(!hive || !hive->gameObject().activeInHierarchy(), c.released)
            << c.y << (c.following ? " following" : "");
        EXPECT_EQ(colourBallAt({0, c.y}) != nullptr, c.released);
        CameraManager::Instance().CanMoveCamera = false;
        if (hive) destroy(&hive->gameObject());
        // Leftover balls would be found by the next case, which uses the same y for 2.5.
        for (ColorBall* b : onBoard<ColorBall>()) destroy(&b->gameObject());
        world.tick();
    }
}

TEST_F(HiveTest, APieceLeavingItsTriggerMakesItHollowButItStillTakesHits) {
    Hive& hive = placed<Hive>("Hive", {0, 0});
    world.tick();
    world.runFor(0.1);
    ASSERT_TRUE(solid(hive)->enabled());

    // A ball dropped onto the hive's edge rolls off and out of its trigger.
    ColorBall& ball = pooled<ColorBall>(Pool::Ball_Color, SortType::Red, 0, {-0.3f, 0.45f}, false);
    world.runFor(2.0);
    // Without this the next check could fail for the wrong reason, with the ball still resting
    // inside.
    ASSERT_GT((ball.transform().position().xy() - Vec2{0, 0}).length(), 0.9f) << "the ball stayed in the trigger";
    EXPECT_FALSE(solid(hive)->enabled());

    // Clears and blasts still reach it through its trigger.
    const auto found = PhysicsWorld::of(world).overlapCircle({0, 0}, 0.1f);
    EXPECT_NE(std::find_if(found.begin(), found.end(),
                           [&](Collider2D* c) { return &c->gameObject() == &hive.gameObject(); }),
              found.end());
}

TEST_F(HiveTest, LinkingTouchingHivesEndsAndFinishesTheOriginWithTheHiveAPieceLeft) {
    Hive& a = placed<Hive>("Hive", {0, 0});
    Hive& b = placed<Hive>("Hive", {0.7f, 0});
    Hive& c = placed<Hive>("Hive", {1.4f, 0});
    world.tick();
    // Hives a and c are 1.4 apart, too far to link, while a and b at 0.7 are close enough.
    c.RangHive(a);
    ASSERT_EQ(c.needClanHive.size(), 0u) << "a is out of c's reach";
    b.RangHive(a);
    ASSERT_EQ(b.needClanHive.size(), 1u);
    EXPECT_EQ(b.needClanHive[0].get(), &a);

    ColorBall& ball = pooled<ColorBall>(Pool::Ball_Color, SortType::Red, 0, {0.7f, 0.2f});
    // The exit is called directly, so the result does not depend on physics steps. Only the linked
    // hive a is finished and leaves its ball; b, which the piece left, stays.
    b.OnTriggerExit2D(*ball.GetComponent<Collider2D>());
    EXPECT_FALSE(a.gameObject().activeInHierarchy()) << "the linked hive is finished";
    EXPECT_TRUE(b.gameObject().activeInHierarchy());
    EXPECT_NE(colourBallAt({0, 0}), nullptr);
}

}  // namespace
