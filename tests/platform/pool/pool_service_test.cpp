/*
 * Takes objects out of named pools, hands them back at once or after a delay, and takes them out
 * again, checking identity, parent, active state and lifecycle counts. A spawn reuses a waiting
 * instance when there is one and instantiates the template otherwise; a despawn parks the instance
 * inactive under the pool's root or a given parent. Reuse is shown by getting the same pointer
 * back. Delayed despawns and destruction take effect as the world's frames run, so the tests step
 * the world before looking at those.
 */
#include <gtest/gtest.h>

#include "platform/assets/template_library.h"
#include "platform/assets/test_components.h"
#include "platform/pool/pool_service.h"

using namespace wex;
using namespace wex::testing;

namespace {

class PoolTest : public ::testing::Test {
protected:
    // Registering the component types and setting the template root comes before any spawn, since
    // the templates are looked up under that root. Both pools start with nothing waiting.
    void SetUp() override {
        registerTestTypes();
        world.service<TemplateLibrary>().setRoot(fixtureRoot());
        pools.createPool("BallPool");
        pools.createPool("AllEffect");
        board = world.createObject("Board");
    }
    // The counts sit on the instance, so they add up over its spawns instead of starting again
    // with each one.
    Counter& counterOf(GameObject* g) { return g->RequireComponent<Counter>(); }

    World world;
    // Must stay below `world`: members are initialised in declaration order, and this reference
    // binds to a service of that world.
    PoolService& pools = world.service<PoolService>();
    GameObject* board = nullptr;
};

TEST_F(PoolTest, FirstSpawnInstantiatesAnActiveCloneUnderTheParent) {
    GameObject* ball = pools.spawn("BallPool", "Ball", board);
    EXPECT_EQ(ball->name(), "Ball(Clone)");
    EXPECT_EQ(ball->parent(), board);
    EXPECT_TRUE(ball->activeInHierarchy());
    EXPECT_EQ(ball->transform().localScale(), Vec3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(counterOf(ball).awakes, 1);
    EXPECT_NE(pools.spawn("BallPool", "Ball", board), ball);  // nothing waiting: a second instance
}

// A template may be saved with its root switched off. Spawn must switch the clone on, or the
// caller would get an object that never woke.
TEST_F(PoolTest, InactiveTemplateRootIsHandedOutActive) {
    GameObject* fx = pools.spawn("AllEffect", "effect_money2", board);
    EXPECT_TRUE(fx->activeInHierarchy());
    EXPECT_EQ(counterOf(fx).awakes, 1);
}

TEST_F(PoolTest, DespawnParksTheInstanceInactiveUnderThePoolRoot) {
    GameObject* ball = pools.spawn("BallPool", "Ball", board);
    pools.despawn("BallPool", ball);
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_EQ(ball->parent(), pools.poolRoot("BallPool"));
    EXPECT_EQ(pools.poolRoot("BallPool")->parent()->name(), "Pools");
    EXPECT_FALSE(pools.isSpawned(ball));
    EXPECT_EQ(pools.waitingCount("BallPool"), 1);
    EXPECT_EQ(counterOf(ball).disables, 1);
}

// Reuse resets nothing: the field value and the local position come back as the last user left
// them, so whoever spawns must set what matters. Only enabling repeats, once per spawn (2 here),
// while awake and start stay at 1.
TEST_F(PoolTest, ReusedInstanceKeepsItsFieldsAndStartsOnlyOnce) {
    GameObject* ball = pools.spawn("BallPool", "Ball", board);
    // Lets the first spawn's start run, so that the tick after the second spawn would expose a
    // repeated one.
    world.tick();
    Counter& c = counterOf(ball);
    c.value = 42;
    ball->transform().setLocalPosition(Vec3{5, 6, 0});
    pools.despawn("BallPool", ball);

    GameObject* other = world.createObject("Other");
    GameObject* again = pools.spawn("BallPool", "Ball", other);
    world.tick();
    EXPECT_EQ(again, ball);
    EXPECT_EQ(again->parent(), other);
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_EQ(c.value, 42);
    EXPECT_EQ(again->transform().localPosition(), Vec3(5, 6, 0));
    EXPECT_EQ(c.awakes, 1);
    EXPECT_EQ(c.starts, 1);
    EXPECT_EQ(c.enables, 2);
}

// A plain handle follows the object and stays good while it is parked. A pinned one follows a
// single spawn, and must not come alive again when the same object is handed out for another use.
TEST_F(PoolTest, PinnedHandleMissesOnceTheSpawnEnds) {
    GameObject* ball = pools.spawn("BallPool", "Ball", board);
    auto pinned = Ref<Counter>::pinned(&counterOf(ball));
    Ref<Counter> plain(&counterOf(ball));
    pools.despawn("BallPool", ball);
    EXPECT_FALSE(pinned);
    EXPECT_TRUE(plain);
    ASSERT_EQ(pools.spawn("BallPool", "Ball", board), ball);
    EXPECT_FALSE(pinned);  // the next spawn is another piece
    EXPECT_TRUE(Ref<Counter>::pinned(&counterOf(ball)));
}

// Prewarming clones without waking: awakes is 0 while parked, and the first spawn brings awake and
// enable to 1. That spawn takes one of the three, leaving 2.
TEST_F(PoolTest, PrewarmedInstancesWaitAsleepAndAreReused) {
    pools.prewarm("BallPool", "Ball", 3);
    EXPECT_EQ(pools.waitingCount("BallPool"), 3);
    GameObject* root = pools.poolRoot("BallPool");
    ASSERT_EQ(root->childCount(), 3);
    EXPECT_EQ(counterOf(root->child(0)).awakes, 0);

    GameObject* ball = pools.spawn("BallPool", "Ball", board);
    EXPECT_EQ(pools.waitingCount("BallPool"), 2);
    EXPECT_EQ(counterOf(ball).awakes, 1);
    EXPECT_EQ(counterOf(ball).enables, 1);
}

// At 60 frames a second, 0.5 s falls due on frame 30: still out after 29 ticks, parked by the
// next.
TEST_F(PoolTest, DelayedDespawnHappensOnTheFrameItFallsDue) {
    GameObject* fx = pools.spawn("AllEffect", "effect_money2", board);
    pools.despawnAfter("AllEffect", fx, 0.5);  // 30 frames
    world.runFrames(29);
    EXPECT_TRUE(pools.isSpawned(fx));
    world.tick();
    EXPECT_FALSE(pools.isSpawned(fx));
    EXPECT_EQ(fx->parent(), pools.poolRoot("AllEffect"));
}

TEST_F(PoolTest, ZeroDelayDespawnWaitsForTheNextFrame) {
    GameObject* fx = pools.spawn("AllEffect", "effect_money2", board);
    bool asked = false;
    // Asked during a frame, before that frame's timers run.
    world.addSystem(FramePhase::Physics, "ask", [&] {
        // The system runs in both ticks; the flag keeps it from asking again in the second.
        if (!asked) pools.despawnAfter("AllEffect", fx, 0);
        asked = true;
    });
    world.tick();
    EXPECT_TRUE(pools.isSpawned(fx));
    world.tick();
    EXPECT_FALSE(pools.isSpawned(fx));
}

// A pending despawn belongs to the spawn it was asked for. Here the same object is out again when
// the 1.0 s passes, and the old request must not pull it off the board.
TEST_F(PoolTest, DelayedDespawnLeavesALaterSpawnAlone) {
    GameObject* fx = pools.spawn("AllEffect", "effect_money2", board);
    pools.despawnAfter("AllEffect", fx, 1.0);
    pools.despawn("AllEffect", fx);
    ASSERT_EQ(pools.spawn("AllEffect", "effect_money2", board), fx);
    world.runFor(1.5);
    EXPECT_TRUE(pools.isSpawned(fx));
    EXPECT_EQ(fx->parent(), board);
}

TEST_F(PoolTest, DelayedDespawnToAGivenParentFallsBackToThePoolWhenThatParentDied) {
    GameObject* keeper = world.createObject("Pool");
    GameObject* a = pools.spawn("AllEffect", "effect_money2", board);
    GameObject* b = pools.spawn("AllEffect", "effect_money2", board);
    pools.despawnAfter("AllEffect", a, 0.1, keeper);
    GameObject* doomed = world.createObject("Doomed");
    pools.despawnAfter("AllEffect", b, 0.1, doomed);
    // The parent dies before the 0.1 s is up, so the target has to be checked when the despawn
    // happens, not when it is asked for.
    destroy(doomed);
    world.runFor(0.2);
    EXPECT_EQ(a->parent(), keeper);
    EXPECT_EQ(b->parent(), pools.poolRoot("AllEffect"));
}

// Only `kept` is parked before the board dies, which moves it out from under the board; `lost`
// goes down with it. Handles are used because a raw pointer to the destroyed ball could not be
// tested.
TEST_F(PoolTest, DestroyedParentTakesItsSpawnsAndThePoolGoesOn) {
    Ref<GameObject> kept(pools.spawn("BallPool", "Ball", board));
    Ref<GameObject> lost(pools.spawn("BallPool", "Ball", board));
    pools.despawn("BallPool", kept.get());
    pools.despawnAfter("BallPool", lost.get(), 0.1);
    destroy(board);
    world.tick();
    EXPECT_FALSE(lost);
    ASSERT_TRUE(kept);
    EXPECT_EQ(pools.waitingCount("BallPool"), 1);
    world.runFor(0.2);  // the pending despawn finds nothing

    log::Capture capture;
    pools.despawn("BallPool", lost.get());  // missing: ignored quietly
    EXPECT_TRUE(capture.lines().empty());
    GameObject* parent = world.createObject("NewBoard");
    EXPECT_EQ(pools.spawn("BallPool", "Ball", parent), kept.get());
    GameObject* fresh = pools.spawn("BallPool", "Ball", parent);
    EXPECT_NE(fresh, kept.get());
    EXPECT_TRUE(fresh->activeInHierarchy());
}

// Destruction is carried out later in the frame cycle, so a despawn made after destroy() but
// before the tick can still move the ball out from under the dying board.
TEST_F(PoolTest, DespawnSavesAnInstanceWhoseParentDiesThisFrame) {
    GameObject* ball = pools.spawn("BallPool", "Ball", board);
    Ref<GameObject> handle(ball);
    destroy(board);
    pools.despawn("BallPool", ball);
    world.tick();
    ASSERT_TRUE(handle);
    EXPECT_EQ(pools.spawn("BallPool", "Ball", nullptr), ball);
}

TEST_F(PoolTest, PoolsOutliveSceneChanges) {
    world.registerScene("Next", [](World&) {});
    GameObject* ball = pools.spawn("BallPool", "Ball", board);
    pools.despawn("BallPool", ball);
    Ref<GameObject> handle(ball);
    world.loadScene("Next");
    world.tick();
    EXPECT_TRUE(handle);
    EXPECT_EQ(pools.spawn("BallPool", "Ball", nullptr), ball);
}

// Misuse is logged, not thrown, and changes nothing. The waiting count must stay at 1: an instance
// listed twice could be handed to two users at once.
TEST_F(PoolTest, DespawnTwiceOrOfAStrangerIsLoggedAndIgnored) {
    GameObject* ball = pools.spawn("BallPool", "Ball", board);
    pools.despawn("BallPool", ball);
    log::Capture capture;
    pools.despawn("BallPool", ball);
    EXPECT_TRUE(capture.contains("already despawned"));
    EXPECT_EQ(pools.waitingCount("BallPool"), 1);

    GameObject* stranger = world.createObject("Stranger", board);
    pools.despawn("BallPool", stranger);
    EXPECT_TRUE(capture.contains("did not come from a pool"));
    EXPECT_EQ(stranger->parent(), board);
    EXPECT_TRUE(stranger->activeSelf());
}

TEST_F(PoolTest, InstanceHandedToAnotherPoolIsReusedThere) {
    // Maps the name "Ball" in this pool to the template of the other pool, so both can serve the
    // same kind of object.
    pools.createPool("UI", {.templates = {{"Ball", "Pools/BallPool/Ball"}}});
    GameObject* ball = pools.spawn("BallPool", "Ball", board);
    pools.despawn("UI", ball);
    EXPECT_EQ(ball->parent(), pools.poolRoot("UI"));
    // The ball now waits in "UI" alone, so "BallPool" has to make a new one.
    EXPECT_NE(pools.spawn("BallPool", "Ball", board), ball);
    EXPECT_EQ(pools.spawn("UI", "Ball", board), ball);
}

// The given parent only changes where the instance is parked. It still waits in its pool, and the
// next spawn finds it there.
TEST_F(PoolTest, DespawnUnderAGivenParent) {
    GameObject* keeper = world.createObject("Pool");
    GameObject* ball = pools.spawn("BallPool", "Ball", board);
    pools.despawn("BallPool", ball, keeper);
    EXPECT_EQ(ball->parent(), keeper);
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_EQ(pools.spawn("BallPool", "Ball", board), ball);
}

TEST_F(PoolTest, UnknownPoolOrTemplateIsAnError) {
    GameObject* ball = pools.spawn("BallPool", "Ball", board);
    // Gives back the error's text, or "no error" when nothing was thrown, so a call that wrongly
    // succeeds fails the searches below.
    auto message = [](auto&& fn) {
        try {
            fn();
        } catch (const GameError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_NE(message([&] { pools.spawn("NoPool", "Ball"); }).find("\"NoPool\""), std::string::npos);
    std::string noTemplate = message([&] { pools.spawn("BallPool", "Bal"); });
    EXPECT_NE(noTemplate.find("\"BallPool\""), std::string::npos) << noTemplate;
    EXPECT_NE(noTemplate.find("\"Bal\""), std::string::npos) << noTemplate;
    // The template exists in the other pool's folder, yet a name may not climb out of its own pool
    // to reach it.
    EXPECT_THROW(pools.spawn("BallPool", "../AllEffect/effect_money2"), GameError);
    EXPECT_THROW(pools.despawn("NoPool", ball), GameError);
    EXPECT_THROW(pools.despawnAfter("NoPool", ball, 1), GameError);
    EXPECT_THROW(pools.prewarm("BallPool", "Bal", 1), GameError);
    // None of the failed calls may have touched the ball, including the two that named it with an
    // unknown pool.
    EXPECT_TRUE(pools.isSpawned(ball));
}

}  // namespace
