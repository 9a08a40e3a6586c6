/*
 * Pins down when component hooks run, what handles and searches see, and how errors, reparenting
 * and scene loads behave across frames. Recorder adds a line per hook to the shared g_events log,
 * while Update only bumps a counter so that frames do not flood the log. The log outlives each
 * World, so the fixture clears it before every test. Tests change objects and then call tick() or
 * runFrames(), and where those calls stand is part of what is checked, since Start and the freeing
 * of destroyed objects wait for them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/world.h"

using namespace wex;

namespace {

std::vector<std::string> g_events;

class Recorder : public Component {
    WEX_COMPONENT(Recorder)
public:
    std::string id = "r";
    void Awake() override { g_events.push_back(id + ".Awake"); }
    void OnEnable() override { g_events.push_back(id + ".OnEnable"); }
    void Start() override { g_events.push_back(id + ".Start"); }
    void Update() override { ++updates; }
    void OnDisable() override { g_events.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(id + ".OnDestroy"); }
    int updates = 0;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
    World world;
};

TEST_F(LifecycleTest, HooksRunInDocumentedOrder) {
    GameObject* go = world.createObject("a");
    go->AddComponent<Recorder>();
    world.tick();
    go->SetActive(false);
    go->SetActive(true);
    destroy(go);
    world.tick();
    // Switching off and on adds only OnDisable and OnEnable, with no second Awake or Start.
    // Destroying an active object disables it first, hence the OnDisable before OnDestroy.
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.OnDisable", "r.OnEnable",
                                                  "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, BatchDefersAwakeUntilWholeTreeExists) {
    {
        // The inner block matters: the held-back hooks run when the batch goes out of scope, so
        // the log is empty inside it and full right after.
        World::AwakeBatch batch(world);
        GameObject* root = world.createObject("root");
        auto& a = root->AddComponent<Recorder>();
        // Setting the id after AddComponent still shows up in the Awake line, because the batch
        // has not run Awake yet.
        a.id = "a";
        GameObject* child = world.createObject("child", root);
        auto& b = child->AddComponent<Recorder>();
        b.id = "b";
        EXPECT_TRUE(g_events.empty());
    }
    // The parent comes before the child, and each component gets both Awake and OnEnable before
    // the next one gets Awake.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(LifecycleTest, StartRunsOnceAcrossReactivation) {
    GameObject* go = world.createObject("pooled");
    auto& r = go->AddComponent<Recorder>();
    world.tick();
    for (int i = 0; i < 3; ++i) {
        go->SetActive(false);
        world.tick();
        go->SetActive(true);
        world.tick();
    }
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "r.Start"), 1);
    // The first tick gives one update. Each of the three rounds adds one for its active tick and
    // none for its inactive one, so 1 + 3 = 4.
    EXPECT_EQ(r.updates, 4);
}

TEST_F(LifecycleTest, InactiveParentKeepsChildAsleep) {
    GameObject* parent = world.createObject("p");
    // The parent is off before the child exists, so the child's component never has an active
    // moment and not even Awake may run.
    parent->SetActive(false);
    GameObject* child = world.createObject("c", parent);
    child->AddComponent<Recorder>();
    world.tick();
    EXPECT_TRUE(g_events.empty());
    parent->SetActive(true);
    world.tick();
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start"}));
}

TEST_F(LifecycleTest, HandleReadsMissingAfterDestroyAndFrameEnd) {
    GameObject* go = world.createObject("x");
    Ref<Recorder> ref = &go->AddComponent<Recorder>();
    Ref<GameObject> goRef = go;
    // This only marks the object; the component stays readable until the tick below ends the
    // frame.
    destroy(go);
    EXPECT_TRUE(ref.alive()) << "destruction waits for the end of the frame";
    world.tick();
    EXPECT_FALSE(ref.alive());
    EXPECT_FALSE(goRef.alive());
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(LifecycleTest, PinnedHandleMissesNextSpawn) {
    GameObject* go = world.createObject("ball");
    Ref<GameObject> plain = go;
    // A pinned handle belongs to the spawn it was taken from, so a new generation ends it even
    // though the object itself lives on. A plain handle follows the object alone.
    auto pinned = Ref<GameObject>::pinned(go);
    go->bumpSpawnGeneration();  // back to the pool and out again
    EXPECT_TRUE(plain.alive());
    EXPECT_FALSE(pinned.alive());
}

TEST_F(LifecycleTest, FindSeesActiveObjectsOnly) {
    GameObject* root = world.createObject("UIRoot");
    GameObject* fixed = world.createObject("Fixed", root);
    world.createObject("Panel", fixed)->AddComponent<Recorder>();
    EXPECT_EQ(world.find("UIRoot/Fixed/Panel")->name(), "Panel");
    EXPECT_NE(world.findObjectOfType<Recorder>(), nullptr);
    // Switching off the middle object hides Panel as well, although Panel's own active flag is not
    // touched.
    fixed->SetActive(false);
    EXPECT_EQ(world.find("Panel"), nullptr);
    EXPECT_EQ(world.findObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(root->find("Fixed/Panel"), nullptr) << "a path below an object sees inactive children";
}

TEST_F(LifecycleTest, ReparentKeepsWorldPlacement) {
    GameObject* a = world.createObject("a");
    a->transform().setLocalPosition(Vec3{10, 0, 0});
    a->transform().setLocalScale(2.0f);
    a->transform().setLocalRotation(90);
    GameObject* b = world.createObject("b");
    b->transform().setPosition(Vec3{3, 4, 0});
    // Keeping the world pose means solving for new local values: the offset (-7, 4) from a is
    // turned back by 90 degrees and halved, and a local scale of 0.5 cancels a's 2.
    b->setParent(a, true);
    EXPECT_NEAR(b->transform().position().x, 3, 1e-4);
    EXPECT_NEAR(b->transform().position().y, 4, 1e-4);
    EXPECT_NEAR(b->transform().lossyScale().x, 1, 1e-5);
    // With false the local values stay as they are. Without a parent, local and world position are
    // the same thing, whatever the numbers.
    b->setParent(nullptr, false);
    EXPECT_NEAR(b->transform().position().x, b->transform().localPosition().x, 1e-6);
}

TEST_F(LifecycleTest, SiblingOrder) {
    GameObject* p = world.createObject("p");
    GameObject* a = world.createObject("a", p);
    GameObject* b = world.createObject("b", p);
    GameObject* c = world.createObject("c", p);
    // The order goes from a, b, c to c, a, b here, and to c, b, a after the next line.
    c->setAsFirstSibling();
    a->setAsLastSibling();
    EXPECT_EQ(p->child(0), c);
    EXPECT_EQ(p->child(1), b);
    EXPECT_EQ(p->child(2), a);
    b->setSiblingIndex(0);
    EXPECT_EQ(b->siblingIndex(), 0);
}

class Thrower : public Component {
    WEX_COMPONENT(Thrower)
public:
    void Update() override { throw GameError("missing row"); }
};

TEST_F(LifecycleTest, ErrorInHookEndsOnlyThatAction) {
    log::Capture logs;
    world.createObject("bad")->AddComponent<Thrower>();
    auto& r = world.createObject("good")->AddComponent<Recorder>();
    world.runFrames(3);
    // One update per frame for the good object shows that an error thrown by another object's hook
    // does not stop the frame, nor the frames after it.
    EXPECT_EQ(r.updates, 3);
    EXPECT_TRUE(logs.contains("missing row"));
}

TEST_F(LifecycleTest, AsyncSceneLoadHoldsAtNinetyPercent) {
    int built = 0;
    world.registerScene("MainScene", [&](World& w) {
        ++built;
        w.createObject("MainGame");
    });
    GameObject* keeper = world.createObject("AndroidHelper");
    world.dontDestroyOnLoad(keeper);
    world.createObject("Loader");
    auto load = world.loadSceneAsync("MainScene");
    // Thirty frames are far more than the load needs, so progress resting at 0.9 shows it is
    // waiting for permission, and the scene builder has not run.
    world.runFrames(30);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_EQ(built, 0);
    load->allowSceneActivation = true;
    world.tick();
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(built, 1);
    EXPECT_NE(world.find("AndroidHelper"), nullptr);
    EXPECT_NE(world.find("MainGame"), nullptr);
    // Loader was not marked to survive, so activating the new scene removes it, while the marked
    // AndroidHelper stays.
    EXPECT_EQ(world.find("Loader"), nullptr);
}

}  // namespace
