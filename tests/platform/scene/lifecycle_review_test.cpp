// Hooks that change the scene while the World is walking its own lists.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/scene/world.h"

using namespace wex;

namespace {

class Marker : public Component {
    WEX_COMPONENT(Marker)
};

// Runs a test-chosen action in one of its hooks.
class Hooked : public Component {
    WEX_COMPONENT(Hooked)
public:
    std::function<void(Hooked&)> onStart, onUpdate, onDestroy;
    int starts = 0, updates = 0;

protected:
    void Start() override {
        ++starts;
        if (onStart) onStart(*this);
    }
    void Update() override {
        ++updates;
        if (onUpdate) onUpdate(*this);
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy(*this);
    }
};

TEST(LifecycleReview, ComponentsAddedByOnDestroyDoNotBreakTheTeardown) {
    World world;
    GameObject* go = world.createObject("dying");
    auto& h = go->AddComponent<Hooked>();
    // Enough additions to make the component list grow its storage.
    h.onDestroy = [](Hooked& self) {
        for (int i = 0; i < 16; ++i) self.gameObject().AddComponent<Marker>();
    };
    go->AddComponent<Marker>();
    world.tick();
    Ref<GameObject> ref(go);
    destroy(go);
    world.tick();
    EXPECT_FALSE(ref.alive());
}

TEST(LifecycleReview, FlushingDestroyedObjectsFromAnUpdateKeepsTheFrameSound) {
    World world;
    std::vector<Hooked*> all;
    for (int i = 0; i < 6; ++i) all.push_back(&world.createObject("o" + std::to_string(i))->AddComponent<Hooked>());
    world.tick();
    Ref<Hooked> last(all.back());
    // The first one frees three others on the spot, as the public flush allows.
    all[0]->onUpdate = [&all](Hooked& self) {
        if (self.updates != 2) return;
        for (int i = 1; i <= 3; ++i) destroy(&all[i]->gameObject());
        self.world().flushDestroyed();
    };
    world.tick();
    EXPECT_TRUE(last.alive());
    EXPECT_EQ(last->updates, 2);
    world.tick();
    EXPECT_EQ(last->updates, 3);
}

TEST(LifecycleReview, FlushingDestroyedObjectsFromAStartSkipsTheFreedOnes) {
    World world;
    Hooked& first = world.createObject("first")->AddComponent<Hooked>();
    Hooked& second = world.createObject("second")->AddComponent<Hooked>();
    Ref<Hooked> secondRef(&second);
    first.onStart = [&second](Hooked& self) {
        destroy(&second.gameObject());
        self.world().flushDestroyed();
    };
    world.tick();
    EXPECT_EQ(first.starts, 1);
    EXPECT_FALSE(secondRef.alive());
}

}  // namespace
