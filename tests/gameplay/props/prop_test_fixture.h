#pragma once
// A still board for props: the level engine on a hand-placed board (see board_fixture.h), the
// prop components registered, the PropData sheet loaded and an input mask to watch. Bombs are
// placed through the engine's own CreateProp, as a large group or a booster places them.
#include <gtest/gtest.h>

#include "foundation/pool/pool.h"
#include "foundation/ui/ui_root.h"
#include "gameplay/level/board_fixture.h"
#include "gameplay/props/eliminat_bomb.h"
#include "gameplay/props/prop_components.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace wex::testing {

class PropBoardTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        registerPropComponents();
        PropManger::Instance().Init();
        PropManger::Instance().ReadyNum = 0;
        serveLevel(1, stillLevel(20));
        startLevel(1);
        // The mask is watched on a bare UI root; it must not load the level again when it starts.
        UIRoot::onStarted = nullptr;
        maskObject = world.createObject("Mask");
        maskObject->SetActive(false);
        UIRoot::Instance().mask = &maskObject->transform();
        world.tick();
    }

    // A bomb of `gear` at `at`. A still bomb hangs where it is put (a kinematic body), so its
    // footprint is measured exactly; a loose one falls and collides like a piece of the pile.
    EliminatBomb& placeBomb(Vec2 at, int gear, bool still = true) {
        Prop* p = gm->CreateProp(Porp_Size::小, at, SortType::Red, gear, false);
        EXPECT_NE(p, nullptr);
        auto* bomb = dynamic_cast<EliminatBomb*>(p);
        EXPECT_NE(bomb, nullptr);
        if (still) bomb->GetComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
        return *bomb;
    }

    Vec2 gravity() { return PhysicsWorld::of(world).gravity(); }
    bool maskShown() { return maskObject->activeSelf(); }

    // Live props of the registry (their spawn still out).
    std::vector<Prop*> liveProps() const {
        std::vector<Prop*> out;
        for (const Ref<Prop>& r : PropManger::Instance().allProp)
            if (Prop* p = r.get()) out.push_back(p);
        return out;
    }

    GameObject* maskObject = nullptr;
};

}  // namespace wex::testing
