#pragma once
// A still board for the layered special pieces: the level engine on a hand-placed board (see
// board_fixture.h) and the shipped piece templates, taken from "BallPool" as a drop or a top-up
// takes them, or instantiated under the level's pieces as a level template places them. Pieces
// are held where they are put (kinematic) unless a test lets them fall.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "foundation/core/event_manager.h"
#include "foundation/pool/pool.h"
#include "foundation/ui/ui_root.h"
#include "gameplay/level/board_fixture.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/pool/pool_service.h"

namespace wex::testing {

class LayeredPieceTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // A UI root for the target flights to land under; it must not open a level itself.
        UIRoot::onStarted = nullptr;
        library().instantiateRoots(*library().load("Prefabs/UIRoot"));
        world.tick();
        serveLevel(1, stillLevel());
        startLevel(1);
        // A second target keeps the level from being won by the one a test counts.
        gm->nowConditionR.add("ColorBall_Purple", 99);
    }

    // Records every raise of an event while the test runs.
    struct Recorder : Component {
        WEX_COMPONENT(Recorder)
    public:
        std::vector<ObjectArray> got;
        void On(const ObjectArray& a) { got.push_back(a); }
    };
    Recorder& listen(MEventType e) {
        auto& r = world.createObject("Recorder")->AddComponent<Recorder>();
        EventManager::Instance().AddEvent(e, EventManager::EventDelegate(&r, &Recorder::On));
        return r;
    }

    static void hold(Component& piece) {
        if (auto* body = piece.GetComponent<Rigidbody2D>()) body->setBodyType(RigidbodyType2D::Kinematic);
    }

    // A piece of the template `name` from "BallPool", initialised as the spawner does.
    template <class T>
    T& pooled(std::string_view name, SortType sort, int gear, Vec2 at, bool still = true) {
        Transform& t = Pool::Instance().Spawn(Pool::Ball_PoolName, name);
        t.setParent(gm->allBallParent.get());
        T* piece = t.GetComponent<T>();
        EXPECT_NE(piece, nullptr) << name;
        piece->Init(sort, false, gear);
        t.setPosition(at);
        if (still) hold(*piece);
        return *piece;
    }
    // A piece of the template `name` placed under the level's pieces; it initialises itself when
    // it starts (on the next frame).
    template <class T>
    T& placed(std::string_view name, Vec2 at, bool still = true) {
        GameObject* go = library().instantiate("Pools/BallPool/" + std::string(name), &gm->allBallParent->gameObject());
        go->transform().setPosition(at);
        T* piece = go->GetComponent<T>();
        EXPECT_NE(piece, nullptr) << name;
        if (still) hold(*piece);
        return *piece;
    }

    // Active pieces of a type, excluding the ones already leaving.
    template <class T>
    std::vector<T*> onBoard() const {
        std::vector<T*> out;
        for (T* b : world.findObjectsOfType<T>())
            if (b->gameObject().activeInHierarchy() && !b->isEliminat) out.push_back(b);
        return out;
    }
    // The colour ball nearest `at` on the board, or null.
    ColorBall* colourBallAt(Vec2 at, float within = 0.05f) const {
        for (ColorBall* b : onBoard<ColorBall>())
            if ((b->transform().position().xy() - at).length() < within) return b;
        return nullptr;
    }
    int waitingInBallPool() { return world.service<PoolService>().waitingCount(Pool::Ball_PoolName); }
    bool isSpawned(const Component& c) { return world.service<PoolService>().isSpawned(&c.gameObject()); }

    // Long enough for a target flight to land (1.4 s).
    void waitForFlights() { world.runFor(1.5); }
};

}  // namespace wex::testing
