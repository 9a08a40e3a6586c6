// Services: one of each type per world, made on first use, ended in reverse order once the
// scene objects are gone; an ending service is no longer found, by itself or the ones it calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/world.h"

using namespace wex;

namespace {

std::vector<std::string> g_ended;

template <int N>
class Numbered : public Service {
public:
    explicit Numbered(World& world) : world_(world) {}
    ~Numbered() override {
        // What an ending service can still reach: the ones made before it, not itself.
        std::string seen = "ended " + std::to_string(N) + " sees";
        if (world_.findService<Numbered<1>>()) seen += " 1";
        if (world_.findService<Numbered<2>>()) seen += " 2";
        if (world_.findService<Numbered<3>>()) seen += " 3";
        g_ended.push_back(seen);
    }
    int value = N;

private:
    World& world_;
};

// Made inside another service's constructor, so it comes first in the order.
class Inner : public Service {
public:
    explicit Inner(World&) {}
};
class Outer : public Service {
public:
    explicit Outer(World& world) : inner(world.service<Inner>()) {}
    Inner& inner;
};

TEST(Services, EachWorldMakesItsOwnOnFirstUseAndEndsThemInReverseOrder) {
    g_ended.clear();
    {
        World a;
        EXPECT_EQ(a.findService<Numbered<2>>(), nullptr) << "not made before its first use";
        Numbered<2>& two = a.service<Numbered<2>>();
        EXPECT_EQ(&a.service<Numbered<2>>(), &two);
        EXPECT_EQ(a.findService<Numbered<2>>(), &two);
        a.service<Numbered<1>>();
        a.service<Numbered<3>>().value = 33;
        {
            World b;  // a second world has none of a's
            EXPECT_EQ(b.findService<Numbered<3>>(), nullptr);
            EXPECT_EQ(b.service<Numbered<3>>().value, 3);
        }
        EXPECT_EQ(g_ended, std::vector<std::string>{"ended 3 sees"});
        EXPECT_EQ(a.findService<Numbered<3>>()->value, 33) << "b's end left a's service alone";
        g_ended.clear();
    }
    EXPECT_EQ(g_ended, (std::vector<std::string>{"ended 3 sees 1 2", "ended 1 sees 2", "ended 2 sees"}));
}

TEST(Services, AServiceMadeWhileAnotherIsBeingMadeIsFoundByBoth) {
    World w;
    Outer& outer = w.service<Outer>();
    EXPECT_EQ(&outer.inner, w.findService<Inner>());
    EXPECT_EQ(&w.service<Outer>(), &outer);
}

}  // namespace
