#pragma once
// A still board for the props that clear on their way: the prop board (walls of terrain at
// x = -3 and x = 3, the floor at y = -5, open above y = 6), light balls, blue props, tornado
// props and tornados taken from the pool as their spawners take them, and a clock to run.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/props/blue_prop.h"
#include "gameplay/props/light_ball.h"
#include "gameplay/props/prop_test_fixture.h"
#include "gameplay/props/tornado.h"
#include "platform/render/sprite_renderer.h"

namespace wex::testing {

class SweepBoardTest : public PropBoardTest {
protected:
    // Runs frame by frame until `done` holds or `limit` seconds pass; the seconds it took.
    template <class F>
    double runUntil(F done, double limit) {
        const Micros start = world.clock().now();
        while (!done() && (world.clock().now() - start) < static_cast<Micros>(limit * 1e6)) world.tick();
        return static_cast<double>(world.clock().now() - start) / 1e6;
    }

    // A prop of the pool template `name` under the level's pieces at `at`, initialised as a
    // spawner does. Still props hang where they are put (kinematic).
    template <class T>
    T& spawnProp(std::string_view name, Vec2 at, int gear, Porp_Size size = Porp_Size::小, bool still = true) {
        Transform& t = Pool::Instance().Spawn(Pool::Prop_PoolName, name);
        t.setParent(gm->allBallParent.get());
        t.setPosition(at);
        T* p = t.GetComponent<T>();
        EXPECT_NE(p, nullptr) << name;
        p->Init(PropInit{size, gear});
        if (still)
            if (auto* rb = p->template GetComponent<Rigidbody2D>()) rb->setBodyType(RigidbodyType2D::Kinematic);
        return *p;
    }

    // A tornado of gear `gear` at `at`, not yet sweeping.
    Tornado& spawnTornado(Vec2 at, int gear, bool towardNegativeX) {
        Transform& t = Pool::Instance().Spawn(Pool::Prop_PoolName, Pool::Tornado + std::to_string(gear));
        t.setParent(gm->allBallParent.get());
        t.setPosition(at);
        auto* tornado = t.GetComponent<Tornado>();
        EXPECT_NE(tornado, nullptr);
        tornado->Init(gear - 1);
        tornado->change = towardNegativeX;
        return *tornado;
    }

    // Live objects of a component type (active in the scene).
    template <class T>
    std::vector<T*> live() const {
        std::vector<T*> out;
        for (T* c : world.findObjectsOfType<T>())
            if (c->gameObject().activeInHierarchy()) out.push_back(c);
        return out;
    }

    // Active effects whose name starts with `prefix`.
    int effectsNamed(std::string_view prefix) const {
        int n = 0;
        for (SpriteRenderer* r : world.findObjectsOfType<SpriteRenderer>())
            if (r->gameObject().activeInHierarchy() && r->gameObject().name().rfind(prefix, 0) == 0) ++n;
        return n;
    }

    int colourBallsOf(SortType colour) const {
        int n = 0;
        for (ColorBall* b : world.findObjectsOfType<ColorBall>())
            if (b->gameObject().activeInHierarchy() && b->ballType == BallType::ColorBall && b->sort == colour) ++n;
        return n;
    }

    // Entries of the special-hit list that are `b`.
    int listedSpecial(const Ball& b) const {
        int n = 0;
        for (const Ref<Ball>& r : gm->ClickSpecailBall)
            if (r.get() == &b) ++n;
        return n;
    }

    // Starts `level` as level 2 in place of the still level of the fixture.
    void restartWith(const nlohmann::json& level) {
        gm->DestoryLevel();
        serveLevel(2, level);
        startLevel(2);
    }
};

}  // namespace wex::testing
