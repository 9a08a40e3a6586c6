/*
 * Checks three ways of reaching one shared object: Singlton, Util::Singleton and SceneSingleton.
 * Each test class counts its constructions or Init runs in a file-level counter, and the tests
 * compare addresses and counts to tell a reused instance from a new one. The counters of the first
 * two kinds start at zero and are not reset, so each of those classes serves a single test. The
 * SceneSingleton tests also need a live World, because the instance they get depends on the
 * objects in its scene.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "foundation/core/scene_singleton.h"
#include "foundation/core/singlton.h"
#include "foundation/core/util_singleton.h"
#include "platform/scene/world.h"

using namespace wex;

namespace {

// --- Singlton ---------------------------------------------------------------------------------

std::atomic<int> g_hiddenMade{0};

class HiddenManager : public Singlton<HiddenManager> {
    // The base class makes the object, so it needs friend access to the private constructor.
    friend class Singlton<HiddenManager>;
    HiddenManager() { ++g_hiddenMade; }

public:
    int value = 0;
};

TEST(Singlton, MadeOnceThroughANonPublicConstructor) {
    HiddenManager& a = HiddenManager::Instance();
    // A value written through one reference and read through the other shows one object, not two
    // equal ones.
    a.value = 7;
    HiddenManager& b = HiddenManager::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(b.value, 7);
    EXPECT_EQ(g_hiddenMade.load(), 1);
}

std::atomic<int> g_racedMade{0};
struct RacedManager : Singlton<RacedManager> {
    RacedManager() {
        ++g_racedMade;
        // Yielding in mid-construction gives the other threads time to arrive while the instance
        // is only half made.
        std::this_thread::yield();
    }
};

TEST(Singlton, RacingFirstReadsMakeOneInstance) {
    std::vector<std::thread> threads;
    std::vector<RacedManager*> seen(8);
    // The vector is sized beforehand and each thread writes only its own element, so no lock is
    // needed. i is captured by value because the loop changes it.
    for (int i = 0; i < 8; ++i) threads.emplace_back([&, i] { seen[i] = &RacedManager::Instance(); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(g_racedMade.load(), 1);
    for (auto* p : seen) EXPECT_EQ(p, seen[0]);
}

int g_failingTries = 0;
struct FailingOnce : Singlton<FailingOnce> {
    FailingOnce() {
        // The count goes up before the throw, so the second try sees 2 and succeeds.
        if (++g_failingTries == 1) throw std::runtime_error("first construction fails");
    }
};

TEST(Singlton, FailedConstructionLeavesItMissingAndLockFree) {
    EXPECT_THROW(FailingOnce::Instance(), std::runtime_error);
    // A lock still held from the failed try would block this call.
    EXPECT_NO_THROW(FailingOnce::Instance());
    EXPECT_EQ(g_failingTries, 2);
}

// --- Util::Singleton --------------------------------------------------------------------------

int g_initRuns = 0;
// Separate from g_initRuns, because a virtual call made from the base constructor would not reach
// this override at all.
int g_initSawConstructed = 0;
class InitManager : public Util::Singleton<InitManager> {
public:
    InitManager() : constructed(true) {}
    bool constructed;
    int setUp = 0;

protected:
    void Init() override {
        ++g_initRuns;
        if (constructed) ++g_initSawConstructed;
        setUp = 42;
    }
};

TEST(UtilSingleton, InitRunsOnceBeforeTheInstanceIsSeenAndAgainAfterDepose) {
    InitManager& a = InitManager::Instance();
    EXPECT_EQ(a.setUp, 42);
    EXPECT_EQ(&InitManager::Instance(), &a);
    EXPECT_EQ(g_initRuns, 1);
    EXPECT_EQ(g_initSawConstructed, 1);  // the override ran on a fully made object

    InitManager::Depose();
    InitManager& b = InitManager::Instance();
    // Depose dropped the instance, so this read made a new one and ran Init again, taking the
    // count from 1 to 2.
    EXPECT_EQ(g_initRuns, 2);
    EXPECT_EQ(b.setUp, 42);
    InitManager::Depose();
    InitManager::Depose();  // dropping twice is harmless
}

// --- SceneSingleton ---------------------------------------------------------------------------

int g_sceneMade = 0;
class SceneManager : public SceneSingleton<SceneManager> {
    WEX_COMPONENT(SceneManager)
public:
    SceneManager() { ++g_sceneMade; }
    int value = 0;
};

class SceneSingletonTest : public ::testing::Test {
protected:
    void SetUp() override { g_sceneMade = 0; }
    World world;
};

TEST_F(SceneSingletonTest, ReturnsTheSceneObjectAndMakesNothing) {
    auto& placed = world.createObject("GameManager")->AddComponent<SceneManager>();
    // AddComponent has just constructed one, so the counter is cleared to count only what
    // Instance() makes.
    g_sceneMade = 0;
    EXPECT_EQ(&SceneManager::Instance(), &placed);
    EXPECT_EQ(&SceneManager::Instance(), &placed);
    EXPECT_EQ(g_sceneMade, 0);
}

TEST_F(SceneSingletonTest, WithoutASceneObjectHandsOutOneBareInstanceAndKeepsSearching) {
    SceneManager& bare = SceneManager::Instance();
    EXPECT_EQ(g_sceneMade, 1);
    EXPECT_FALSE(bare.alive());  // belongs to no scene object
    bare.value = 5;
    SceneManager& again = SceneManager::Instance();
    EXPECT_EQ(&again, &bare);  // searched again, found none, same bare instance: nothing lost
    EXPECT_EQ(again.value, 5);
    EXPECT_EQ(g_sceneMade, 1);

    auto& placed = world.createObject("GameManager")->AddComponent<SceneManager>();
    EXPECT_EQ(&SceneManager::Instance(), &placed);  // a real one is preferred as soon as it exists
}

TEST_F(SceneSingletonTest, InactiveObjectsAreNotFound) {
    GameObject* go = world.createObject("GameManager");
    auto& hidden = go->AddComponent<SceneManager>();
    go->SetActive(false);
    EXPECT_NE(&SceneManager::Instance(), &hidden);
    go->SetActive(true);
    EXPECT_EQ(&SceneManager::Instance(), &hidden);
}

TEST_F(SceneSingletonTest, DestroyedSceneObjectIsSearchedForAgain) {
    GameObject* first = world.createObject("first");
    auto& a = first->AddComponent<SceneManager>();
    EXPECT_EQ(&SceneManager::Instance(), &a);
    destroy(first);
    // The tick completes the destruction before the second object is made.
    world.tick();
    auto& b = world.createObject("second")->AddComponent<SceneManager>();
    EXPECT_EQ(&SceneManager::Instance(), &b);
}

TEST(SceneSingletonWorlds, EachWorldHasItsOwnBareInstance) {
    SceneManager* inFirst = nullptr;
    {
        World w1;
        inFirst = &SceneManager::Instance();
        inFirst->value = 3;
    }
    World w2;
    SceneManager& inSecond = SceneManager::Instance();
    // The first world's instance held 3, so 0 shows a new object. Comparing addresses would prove
    // little, as freed memory may be reused.
    EXPECT_EQ(inSecond.value, 0);
    EXPECT_TRUE(w2.findService<UnattachedSingletons>()->has<SceneManager>());
}

}  // namespace
