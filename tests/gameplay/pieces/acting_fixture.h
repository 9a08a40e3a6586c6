#pragma once
// A still board for the pieces that act on the board and the collectables: the level engine on a
// hand-placed board (board_fixture.h), a UI root for the flights and a stand-in HUD whose target
// row has one slot per target, and helpers that place pooled pieces which stay where they are put.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "foundation/core/event_manager.h"
#include "foundation/pool/pool.h"
#include "foundation/ui/ui_manager.h"
#include "foundation/ui/ui_root.h"
#include "gameplay/level/board_fixture.h"
#include "gameplay/pieces/piece_links.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/game_object.h"

namespace wex::testing {

// The HUD as the board sees it: a target row of slots 100 canvas units apart.
class HudStub : public Component, public BoardHud {
    WEX_COMPONENT(HudStub)
public:
    Ref<Transform> row;
    Component& hudPanel() override { return *this; }
    Transform* PassParent() override { return row.get(); }
    Transform* energybtn() override { return nullptr; }
    bool isOpenPropBubble() const override { return false; }
    void ClickPropBtn() override {}
    void RewardTime() override {}

protected:
    bool wantsUpdate() const override { return false; }
};

// Records every raise of an event while the test runs.
class EventLog : public Component {
    WEX_COMPONENT(EventLog)
public:
    std::vector<ObjectArray> got;
    void On(const ObjectArray& a) { got.push_back(a); }

protected:
    bool wantsUpdate() const override { return false; }
};

class ActingBoardTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        PieceLinks::Reset();
        serveLevel(1, stillLevel());
        startLevel(1);
        // The flights need a UI root; it must not open a level when it starts.
        UIRoot::onStarted = nullptr;
        GameObject* ui = world.createObject("UIRoot");
        UIManager::Instance().root = &ui->AddComponent<UIRoot>();
        GameObject* hud = world.createObject("HudStub");
        hudStub = &hud->AddComponent<HudStub>();
        GameObject* row = world.createObject("PassParent", hud);
        hudStub->row = &row->transform();
        gm->gamePanel = hudStub;
        world.tick();
    }
    void TearDown() override {
        PieceLinks::Reset();
        BoardTest::TearDown();
    }

    // Adds a level target and its HUD slot.
    void addTarget(const std::string& key, int count) {
        gm->nowConditionR.add(key, count);
        GameObject* slot = world.createObject("Slot", &hudStub->row->gameObject());
        slot->transform().setLocalPosition(Vec3{100.0f * static_cast<float>(hudStub->row->childCount() - 1), 0, 0});
    }

    // A piece from "BallPool" at `at`, set up as the drop sets it up, held still (kinematic).
    template <class T>
    T& spawnPiece(std::string_view templateName, Vec2 at, SortType sort = SortType::Default, int gear = 0) {
        Transform& t = Pool::Instance().Spawn(Pool::Ball_PoolName, templateName);
        t.setParent(gm->allBallParent.get());
        t.gameObject().SetActive(true);
        if (auto* rb = t.GetComponent<Rigidbody2D>()) rb->setBodyType(RigidbodyType2D::Kinematic);
        T* piece = t.GetComponent<T>();
        EXPECT_NE(piece, nullptr) << templateName;
        piece->Init(sort, false, gear);
        t.setPosition(at);
        return *piece;
    }

    // A pooled colour ball held still at `at`, registered on the board as the drop does.
    ColorBall& pooledBall(SortType colour, Vec2 at) {
        ColorBall& b = spawnPiece<ColorBall>(Pool::Ball_Color, at, colour);
        gm->addColorBall(b);
        return b;
    }

    EventLog& listen(MEventType e) {
        auto& r = world.createObject("EventLog")->AddComponent<EventLog>();
        EventManager::Instance().AddEvent(e, EventManager::EventDelegate(&r, &EventLog::On));
        return r;
    }

    static bool onBoard(const Component& c) { return c.gameObject().activeInHierarchy(); }

    HudStub* hudStub = nullptr;
};

}  // namespace wex::testing
