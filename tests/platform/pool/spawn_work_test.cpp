// The work of one spawn of a pooled object ends when the object goes back to its pool: its
// tweens, its routines and the timers tied to it, on the instance and on its children, also when
// the instance is spawned again before that work's next step. Work started for the new spawn runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/assets/template_library.h"
#include "platform/assets/test_components.h"
#include "platform/pool/pool_service.h"
#include "platform/time/routine_service.h"
#include "platform/time/timer_service.h"
#include "platform/tween/tweens.h"

using namespace wex;
using namespace wex::testing;

namespace {

class Worker : public Component {
    WEX_COMPONENT(Worker)
};

Routine tally(int* hits) {
    for (;;) {
        co_await waitSeconds(0.1);
        ++*hits;
    }
}

// Starts one kind of work on `on` (the instance or its child); the work adds to `hits` whenever it acts.
struct WorkKind {
    const char* name;
    std::function<void(World&, GameObject& on, int* hits)> start;
};

const std::vector<WorkKind>& workKinds() {
    static const std::vector<WorkKind> kinds{
        {"a move tween", [](World&, GameObject& on, int* hits) {
             tween::localMoveX(on.transform(), 9.0f, 0.5f).onUpdate([hits] { ++*hits; }).onComplete([hits] {
                 ++*hits;
             });
         }},
        {"a value tween tied to a component", [](World& w, GameObject& on, int* hits) {
             tween::to(w, [] { return 0.0f; }, [hits](float) { ++*hits; }, 1.0f, 0.5f)
                 .setTarget(on.GetOrAddComponent<Worker>());
         }},
        {"a routine", [](World&, GameObject& on, int* hits) {
             startRoutine(on.GetOrAddComponent<Worker>(), "tally", tally(hits));
         }},
        {"a timer owned by a component", [](World& w, GameObject& on, int* hits) {
             timers(w).after(0.2, [hits] { ++*hits; }, &on.GetOrAddComponent<Worker>());
         }},
        {"an interval owned by the object", [](World& w, GameObject& on, int* hits) {
             timers(w).every(0.1, [hits] { ++*hits; }, Ref<GameObject>(&on));
         }},
    };
    return kinds;
}

class SpawnWorkTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerTestTypes();
        world.service<TemplateLibrary>().setRoot(fixtureRoot());
        pools.createPool("BallPool");
        board = world.createObject("Board");
    }
    // A fresh spawn with a child made at run time (a marker, a label).
    GameObject* spawnWithChild() {
        GameObject* ball = pools.spawn("BallPool", "Ball", board);
        if (ball->childCount() == 0) world.createObject("Marker", ball);
        return ball;
    }

    World world;
    PoolService& pools = world.service<PoolService>();
    GameObject* board = nullptr;
};

TEST_F(SpawnWorkTest, WorkOfASpawnNeverActsOnTheNextSpawnOfTheSameObject) {
    for (const WorkKind& kind : workKinds()) {
        for (bool onChild : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (onChild ? " on a child" : " on the instance"));
            GameObject* ball = spawnWithChild();
            GameObject& on = onChild ? *ball->child(0) : *ball;
            on.transform().setLocalPosition(Vec3{1, 0, 0});
            int hits = 0;
            kind.start(world, on, &hits);
            world.runFor(0.15);
            const int before = hits;

            // Back to the pool and out again within one frame: the next use of the same object.
            pools.despawn("BallPool", ball);
            ASSERT_EQ(pools.spawn("BallPool", "Ball", board), ball);
            on.transform().setLocalPosition(Vec3{1, 0, 0});
            world.runFor(1.0);
            EXPECT_EQ(hits, before) << "the old spawn's work acted on the new spawn";
            EXPECT_EQ(on.transform().localPosition().x, 1.0f);
            pools.despawn("BallPool", ball);
        }
    }
}

TEST_F(SpawnWorkTest, WorkStartedForTheNewSpawnRuns) {
    for (const WorkKind& kind : workKinds()) {
        SCOPED_TRACE(kind.name);
        GameObject* ball = spawnWithChild();
        pools.despawn("BallPool", ball);
        ASSERT_EQ(pools.spawn("BallPool", "Ball", board), ball);
        int hits = 0;
        kind.start(world, *ball, &hits);
        world.runFor(1.0);
        EXPECT_GT(hits, 0);
        routines(world).stopAll(ball->GetOrAddComponent<Worker>());
        pools.despawn("BallPool", ball);
    }
}

TEST_F(SpawnWorkTest, AnInstanceParkedUnderAnotherKeepsItsOwnWork) {
    // A spawned piece parented under another pooled piece is still out of its own pool when that
    // one goes back: only the despawned instance's own objects end their spawn.
    GameObject* carrier = spawnWithChild();
    GameObject* rider = pools.spawn("BallPool", "Ball", carrier);
    int hits = 0;
    timers(world).every(0.1, [&hits] { ++hits; }, Ref<GameObject>(rider));
    pools.despawn("BallPool", carrier);
    rider->setParent(board);
    world.runFor(0.35);
    EXPECT_EQ(hits, 3);
}

TEST_F(SpawnWorkTest, TimersWithoutAnOwnerAndRoutinesOfOtherObjectsGoOn) {
    GameObject* ball = spawnWithChild();
    Worker& outsider = world.createObject("Outsider")->AddComponent<Worker>();
    int unowned = 0, other = 0;
    timers(world).after(0.2, [&unowned] { ++unowned; });
    startRoutine(outsider, "tally", tally(&other));
    pools.despawn("BallPool", ball);
    world.runFor(0.35);
    EXPECT_EQ(unowned, 1);
    EXPECT_EQ(other, 3);
}

}  // namespace
