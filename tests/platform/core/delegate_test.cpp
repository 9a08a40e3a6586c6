/*
 * Checks delegates, which pair a target with a callable and can be compared, and the events that
 * call a list of them in order. Listeners append a line to one shared list, so a test reads off
 * who was called, with what value and in what order. Much of the work covers lifetimes: targets
 * that die before a dispatch, and lists or events that change or vanish during one.
 */
#include "platform/core/delegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene/world.h"

using namespace wex;

namespace {

// Shared by all listeners here; the fixture empties it before each test.
std::vector<std::string> g_calls;

class Listener : public Component {
    WEX_COMPONENT(Listener)
public:
    std::string name = "c";
    void OnValue(int v) { g_calls.push_back(name + std::to_string(v)); }
    void Other(int v) { g_calls.push_back(name + "other" + std::to_string(v)); }
};

struct Plain {
    std::string name;
    void OnValue(int v) { g_calls.push_back(name + std::to_string(v)); }
    void Peek(int v) const { g_calls.push_back(name + "peek" + std::to_string(v)); }
};

struct Base {
    virtual ~Base() = default;
    virtual void Hit(int v) { g_calls.push_back("base" + std::to_string(v)); }
};
struct Derived : Base {
    void Hit(int v) override { g_calls.push_back("derived" + std::to_string(v)); }
};

void freeListener(int v) { g_calls.push_back("free" + std::to_string(v)); }

class DelegateTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    // The world owns the component, so the returned reference is good only until its object is
    // destroyed and the world has ticked.
    Listener& make(const std::string& name) {
        auto& l = world.createObject(name)->AddComponent<Listener>();
        l.name = name;
        return l;
    }
    World world;
};

TEST_F(DelegateTest, IdentityIsTargetAndMethod) {
    Listener& a = make("a");
    Listener& b = make("b");
    Plain p;
    EXPECT_EQ(Delegate<int>(&a, &Listener::OnValue), Delegate<int>(&a, &Listener::OnValue));
    // A Ref and a plain pointer to the same component must compare equal, or a listener added
    // through one could not be removed through the other.
    EXPECT_EQ(Delegate<int>(Ref<Listener>(&a), &Listener::OnValue), Delegate<int>(&a, &Listener::OnValue));
    EXPECT_NE(Delegate<int>(&a, &Listener::OnValue), Delegate<int>(&b, &Listener::OnValue));
    EXPECT_NE(Delegate<int>(&a, &Listener::OnValue), Delegate<int>(&a, &Listener::Other));
    EXPECT_EQ(Delegate<int>(&p, &Plain::OnValue), Delegate<int>(&p, &Plain::OnValue));
    EXPECT_NE(Delegate<int>(&p, &Plain::OnValue), Delegate<int>(&p, &Plain::Peek));
    EXPECT_EQ(Delegate<int>(freeListener), Delegate<int>(&freeListener));
    int key1 = 0, key2 = 0;
    // The two lambdas are of different types and cannot be compared; the key's address alone makes
    // these delegates equal.
    EXPECT_EQ(Delegate<int>::keyed(&key1, [](int) {}), Delegate<int>::keyed(&key1, [](int) {}));
    EXPECT_NE(Delegate<int>::keyed(&key1, [](int) {}), Delegate<int>::keyed(&key2, [](int) {}));
}

TEST_F(DelegateTest, VirtualMethodsDispatchAndKeepIdentityThroughBases) {
    Derived d;
    Base* asBase = &d;
    Delegate<int> viaDerived(&d, &Base::Hit);
    Delegate<int> viaBase(asBase, &Base::Hit);
    // Both name the same object and method, so adding through the derived pointer and removing
    // through the base one must match.
    EXPECT_EQ(viaDerived, viaBase);
    viaBase(1);
    EXPECT_EQ(g_calls, std::vector<std::string>{"derived1"});
}

TEST_F(DelegateTest, EventAddsOnceRemovesByIdentityAndKeepsOrder) {
    Listener& a = make("a");
    Listener& b = make("b");
    Plain p{"p"};
    Event<int> ev;
    EXPECT_TRUE(ev.add(Delegate<int>(&a, &Listener::OnValue)));
    // An equal delegate is refused and the first keeps its place, so the listener is called once
    // per invoke.
    EXPECT_FALSE(ev.add(Delegate<int>(&a, &Listener::OnValue)));
    EXPECT_TRUE(ev.add(Delegate<int>(&p, &Plain::Peek)));
    EXPECT_TRUE(ev.add(Delegate<int>(&b, &Listener::OnValue)));
    EXPECT_TRUE(ev.add(freeListener));
    ev.invoke(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a1", "ppeek1", "b1", "free1"}));

    g_calls.clear();
    EXPECT_TRUE(ev.remove(Delegate<int>(&p, &Plain::Peek)));  // a newly made, equal delegate
    EXPECT_FALSE(ev.remove(Delegate<int>(&p, &Plain::Peek)));
    // Calling the event directly does the same as invoke.
    ev(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a2", "b2", "free2"}));
}

TEST_F(DelegateTest, DestroyedTargetIsSkippedAndDropped) {
    Listener& a = make("a");
    Listener& b = make("b");
    Event<int> ev;
    ev += Delegate<int>(&a, &Listener::OnValue);
    ev += Delegate<int>(&b, &Listener::OnValue);
    destroy(&a.gameObject());
    world.tick();
    ev.invoke(3);
    EXPECT_EQ(g_calls, std::vector<std::string>{"b3"});
    // The dead entry has left the list and was not merely passed over.
    EXPECT_EQ(ev.size(), 1u);
}

TEST_F(DelegateTest, SharedTargetIsHeldWeakly) {
    auto p = std::make_shared<Plain>(Plain{"s"});
    Event<int> ev;
    ev += Delegate<int>(p, &Plain::OnValue);
    ev.invoke(1);
    // The event does not keep the object alive: this frees it, and the next invoke finds nothing
    // to call.
    p.reset();
    ev.invoke(2);
    EXPECT_EQ(g_calls, std::vector<std::string>{"s1"});
}

TEST_F(DelegateTest, OwnedCallableDiesWithItsComponent) {
    Listener& a = make("a");
    Event<int> ev;
    ev += Delegate<int>::owned(&a, 1, [](int v) { g_calls.push_back("owned" + std::to_string(v)); });
    // Identity is the component and the number, not the lambda: number 1 is refused again, while
    // number 2 counts as another listener.
    EXPECT_FALSE(ev.add(Delegate<int>::owned(&a, 1, [](int) {})));
    EXPECT_TRUE(ev.add(Delegate<int>::owned(&a, 2, [](int) {})));
    ev.invoke(1);
    // Destroys the component alone; its object stays, yet the callable must stop.
    destroy(&a);
    world.tick();
    ev.invoke(2);
    EXPECT_EQ(g_calls, std::vector<std::string>{"owned1"});
}

TEST_F(DelegateTest, ListenersChangingTheListDuringDispatch) {
    Event<int> ev;
    // Only the addresses of these variables serve as keys; their values are not read.
    int k1 = 0, k2 = 0, k3 = 0, k4 = 0;
    // k1 removes k2 (not yet called) and adds k4 (first called next time).
    ev += Delegate<int>::keyed(&k1, [&](int v) {
        g_calls.push_back("1:" + std::to_string(v));
        // An empty lambda is enough for removal, since the key decides the match.
        ev.remove(Delegate<int>::keyed(&k2, [](int) {}));
        ev.add(Delegate<int>::keyed(&k4, [](int v2) { g_calls.push_back("4:" + std::to_string(v2)); }));
    });
    ev += Delegate<int>::keyed(&k2, [](int v) { g_calls.push_back("2:" + std::to_string(v)); });
    // k3 removes itself.
    ev += Delegate<int>::keyed(&k3, [&](int v) {
        g_calls.push_back("3:" + std::to_string(v));
        ev.remove(Delegate<int>::keyed(&k3, [](int) {}));
    });
    ev.invoke(1);
    ev.invoke(2);
    // In the first pass 2 is removed before its turn and 4 waits. In the second, 1 tries to add 4
    // again and is refused, so 4 runs once and 3 is gone.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"1:1", "3:1", "1:2", "4:2"}));
}

TEST_F(DelegateTest, ClearingOrDestroyingTheEventDuringDispatchIsSafe) {
    auto ev = std::make_unique<Event<int>>();
    int k1 = 0, k2 = 0;
    *ev += Delegate<int>::keyed(&k1, [&](int) {
        g_calls.push_back("1");
        // The event is destroyed while its own invoke is still running, so invoke must finish
        // without reading the event's members and must not go on to the second listener.
        ev.reset();
    });
    *ev += Delegate<int>::keyed(&k2, [](int) { g_calls.push_back("2"); });
    ev->invoke(0);
    EXPECT_EQ(g_calls, std::vector<std::string>{"1"});
}

TEST_F(DelegateTest, ThrowingListenerEndsDispatchButKeepsTheList) {
    Event<int> ev;
    int k1 = 0, k2 = 0;
    ev += Delegate<int>::keyed(&k1, [](int) { throw std::runtime_error("boom"); });
    ev += Delegate<int>::keyed(&k2, [](int) { g_calls.push_back("2"); });
    // The exception reaches the caller and later listeners are not called, unlike ObservableValue,
    // which logs it and carries on. Both entries stay for the next invoke.
    EXPECT_THROW(ev.invoke(0), std::runtime_error);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(ev.size(), 2u);
}

}  // namespace
