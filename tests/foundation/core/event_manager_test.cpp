/*
 * Checks the shared event bus, where listeners are filed under an event type and a sub-type number
 * and a raise hands them an array of std::any values. Test pieces live in a scene world and note
 * each call in two file-level vectors, which the tests then compare with the expected order. Since
 * the bus is a single instance, the fixture empties it before and after each test. The later tests
 * cover what happens when the listeners change during a raise: destroyed pieces, additions,
 * removals, clearing and exceptions.
 */
#include "foundation/core/event_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene/world.h"

using namespace wex;

namespace {

// Names in the order of the calls. File scope lets both the pieces and lambdas without captures
// write here.
std::vector<std::string> g_calls;
// Addresses kept for comparison only; they must not be followed once the raiser's array is gone.
std::vector<const ObjectArray*> g_arrays;

class Piece : public Component {
    WEX_COMPONENT(Piece)
public:
    std::string name;
    void React(const ObjectArray& args) {
        g_calls.push_back(name);
        g_arrays.push_back(&args);
    }
    // The suffix shows which of the two methods ran when one piece is registered with both.
    void Other(const ObjectArray&) { g_calls.push_back(name + ".other"); }
};

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        bus().Claen();
        g_calls.clear();
        g_arrays.clear();
    }
    // Listeners are made from pointers to pieces, and the world with those pieces goes away after
    // TearDown. The bus outlives the fixture, so it is emptied while the pieces still exist.
    void TearDown() override { bus().Claen(); }
    static EventManager& bus() { return EventManager::Instance(); }
    Piece& piece(const std::string& name) {
        auto& p = world.createObject(name)->AddComponent<Piece>();
        p.name = name;
        return p;
    }
    // Makes a new delegate on each call. Two of them count as equal when object and method are the
    // same, which is what duplicate checks and removal rely on.
    static EventManager::EventDelegate react(Piece& p) { return EventManager::EventDelegate(&p, &Piece::React); }
    World world;
};

TEST_F(EventManagerTest, IsOneSharedBus) { EXPECT_EQ(&EventManager::Instance(), &EventManager::Instance()); }

TEST_F(EventManagerTest, SameListenerTwiceIsHeldOnce) {
    Piece& a = piece("a");
    bus().AddEvent(MEventType::PassConditon, react(a));
    bus().AddEvent(MEventType::PassConditon, react(a));
    // -1 is the sub-type under which AddEvent files its listeners, so it is the number to ask for
    // here.
    EXPECT_EQ(bus().ListenerCount(MEventType::PassConditon, -1), 1u);
    bus().ExecuteEvent(MEventType::PassConditon, {});
    EXPECT_EQ(g_calls, std::vector<std::string>{"a"});
}

TEST_F(EventManagerTest, ListenersRunInOrderWithTheIdenticalArray) {
    Piece& a = piece("a");
    Piece& b = piece("b");
    Piece& c = piece("c");
    bus().AddEvent(MEventType::WaterMove, react(a));
    bus().AddEvent(MEventType::WaterMove, react(b));
    bus().AddEvent(MEventType::WaterMove, react(c));
    // A named array, so that its address can be compared: each listener must get this very object
    // and not a copy. The element is stored as a float, and any_cast to another type, even double,
    // would throw.
    ObjectArray args{2.5f};
    bus().ExecuteEvent(MEventType::WaterMove, args);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_EQ(g_arrays.size(), 3u);
    for (auto* p : g_arrays) EXPECT_EQ(p, &args);
    EXPECT_EQ(std::any_cast<float>(args[0]), 2.5f);
}

TEST_F(EventManagerTest, PayloadTravelsAsObjects) {
    std::map<std::string, int> remaining{{"CornKernel_Default", 3}};
    int seen = -1;
    int key = 0;
    bus().AddEvent(MEventType::PassConditon, EventManager::EventDelegate::keyed(&key, [&](const ObjectArray& a) {
        seen = std::any_cast<const std::map<std::string, int>*>(a[0])->at("CornKernel_Default");
    }));
    // as_const matters: std::any keeps the exact pointer type, and the listener casts to a pointer
    // to const map. Passing &remaining directly would store a non-const pointer and the cast would
    // throw.
    bus().ExecuteEvent(MEventType::PassConditon, {&std::as_const(remaining)});
    EXPECT_EQ(seen, 3);
}

TEST_F(EventManagerTest, RemovingWithANewlyMadeEqualListenerKeepsTheEmptyList) {
    Piece& a = piece("a");
    bus().AddEvent(MEventType::SortType, react(a));
    bus().RemoveEvetn(MEventType::SortType, EventManager::EventDelegate(&a, &Piece::React));
    bus().ExecuteEvent(MEventType::SortType, {1});
    EXPECT_TRUE(g_calls.empty());
    // An emptied list is still there with a count of 0, while an event never used has no list at
    // all. The last check shows that a removal does not create one.
    EXPECT_TRUE(bus().HasList(MEventType::SortType, -1));
    EXPECT_EQ(bus().ListenerCount(MEventType::SortType, -1), 0u);
    // Removing what is not registered, or from an event never used, does nothing.
    bus().RemoveEvetn(MEventType::SortType, react(a));
    bus().RemoveEvetn(MEventType::BallAddFore, react(a));
    EXPECT_FALSE(bus().HasList(MEventType::BallAddFore, -1));
}

TEST_F(EventManagerTest, RaisingWithoutListenersDoesNothing) {
    EXPECT_NO_THROW(bus().ExecuteEvent(MEventType::RefreshTresure, {}));
    EXPECT_NO_THROW(bus().ExecuteSubEvent(MEventType::RefreshTresure, 4, {}));
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(EventManagerTest, SubTypesKeepFirstRegistrationOrder) {
    Piece& a = piece("a");
    Piece& b = piece("b");
    Piece& c = piece("c");
    // Lists run in the order in which their sub-types first appeared, here 7, -1, 2, and not by
    // number. The fourth registration joins the existing list 7, so its call comes second, before
    // b and c.
    bus().AddSubEvent(MEventType::LevelNextStep, 7, react(a));
    bus().AddSubEvent(MEventType::LevelNextStep, -1, react(b));
    bus().AddSubEvent(MEventType::LevelNextStep, 2, react(c));
    bus().AddSubEvent(MEventType::LevelNextStep, 7, EventManager::EventDelegate(&c, &Piece::Other));

    bus().ExecuteEvent(MEventType::LevelNextStep, {3});  // every list, -1 not twice
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "c.other", "b", "c"}));

    g_calls.clear();
    // A sub-type raise runs that one list; the listener under -1 is not called along with it.
    bus().ExecuteSubEvent(MEventType::LevelNextStep, 7, {3});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "c.other"}));

    g_calls.clear();
    bus().ExecuteSubEvent(MEventType::LevelNextStep, 5, {3});  // no such list
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(EventManagerTest, DestroyedPieceIsSkipped) {
    Piece& a = piece("a");
    Piece& b = piece("b");
    bus().AddEvent(MEventType::WaterMove, react(a));
    bus().AddEvent(MEventType::WaterMove, react(b));
    destroy(&a.gameObject());
    // The tick follows destroy() so that the raise meets a listener whose piece is gone but which
    // was never removed. The reference a must not be used after this.
    world.tick();
    bus().ExecuteEvent(MEventType::WaterMove, {1.0f});
    EXPECT_EQ(g_calls, std::vector<std::string>{"b"});
}

TEST_F(EventManagerTest, ListenersMayChangeTheBusWhileItRaises) {
    Piece& a = piece("a");
    Piece& b = piece("b");
    Piece& late = piece("late");
    int k1 = 0, k2 = 0;
    // The first listener removes b, adds late and registers a new sub-type.
    bus().AddEvent(MEventType::SortType, EventManager::EventDelegate::keyed(&k1, [&](const ObjectArray&) {
        g_calls.push_back("first");
        bus().RemoveEvetn(MEventType::SortType, react(b));
        bus().AddEvent(MEventType::SortType, react(late));
        bus().AddSubEvent(MEventType::SortType, 9, EventManager::EventDelegate::keyed(&k2, [](const ObjectArray&) {
            g_calls.push_back("sub9");
        }));
    }));
    bus().AddEvent(MEventType::SortType, react(b));
    bus().AddEvent(MEventType::SortType, react(a));
    bus().ExecuteEvent(MEventType::SortType, {0});
    // In the first raise b is removed before its turn and is skipped. The listener late joins the
    // list, and sub-type 9 is created, but both wait for the next raise.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "a"}));

    g_calls.clear();
    bus().ExecuteEvent(MEventType::SortType, {0});
    // The first listener adds late and the k2 listener again, yet each runs once, because an equal
    // listener is held once.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "a", "late", "sub9"}));
}

TEST_F(EventManagerTest, ClearingDuringARaiseStopsTheRest) {
    Piece& b = piece("b");
    int k = 0;
    bus().AddEvent(MEventType::PassConditon, EventManager::EventDelegate::keyed(&k, [](const ObjectArray&) {
        g_calls.push_back("clear");
        EventManager::Instance().Claen();
    }));
    bus().AddEvent(MEventType::PassConditon, react(b));
    bus().ExecuteEvent(MEventType::PassConditon, {});
    // The list being walked is dropped in the middle of the raise, so b is not reached although it
    // was registered when the raise began.
    EXPECT_EQ(g_calls, std::vector<std::string>{"clear"});
    EXPECT_FALSE(bus().HasList(MEventType::PassConditon, -1));
}

TEST_F(EventManagerTest, ThrowingListenerEndsTheRaiseAndReachesTheRaiser) {
    Piece& b = piece("b");
    int k = 0;
    bus().AddEvent(MEventType::WaterMove, EventManager::EventDelegate::keyed(&k, [](const ObjectArray&) {
        throw std::runtime_error("listener failed");
    }));
    bus().AddEvent(MEventType::WaterMove, react(b));
    EXPECT_THROW(bus().ExecuteEvent(MEventType::WaterMove, {}), std::runtime_error);
    EXPECT_TRUE(g_calls.empty());
    // The exception ends the raise before b runs but unregisters nobody, so the bus stays usable
    // and the failing listener would throw again next time.
    EXPECT_EQ(bus().ListenerCount(MEventType::WaterMove, -1), 2u);
}

}  // namespace
