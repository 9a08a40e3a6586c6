#pragma once
// Special pieces that only record their hits, for the level engine's hit and area tests: a piece
// of any kind, colour, layer count and fixed flag that remembers the clear index of every
// Eliminat it gets and asks for `refill` balls. It never leaves by itself, so what the engine
// asked of it stays readable. And a green circle bomb that only counts how often it fired.
#include <vector>

#include "foundation/core/event_manager.h"
#include "gameplay/level/game_manager_gear.h"
#include "gameplay/level/level_setting.h"
#include "gameplay/pieces/ball.h"
#include "gameplay/props/green_elimiat.h"
#include "gameplay/props/prop.h"
#include "platform/physics/collider2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace wex::testing {

class RecordingPiece : public Ball, public GearedPiece {
    WEX_COMPONENT(RecordingPiece)
public:
    int Gear = 1;
    int refill = 1;
    std::vector<int> hits;

    int pieceGear() const override { return Gear; }
    int Eliminat(int k, bool /*needAddPower*/) override {
        hits.push_back(k);
        return refill;
    }
};

// A recording piece under `parent` at `at`, with the collider of a board piece, identity set.
inline RecordingPiece& placeRecorder(World& world, GameObject* parent, BallType kind, SortType sort, Vec2 at,
                                     bool fixed = false, int gear = 1) {
    GameObject* go = world.createObject("Special", parent);
    go->setTag("Ball");
    go->setLayer(kBallLayer);
    go->transform().setLocalScale(0.5f);
    go->transform().setPosition(at);
    go->AddComponent<CircleCollider2D>().setRadius(0.74f);
    auto& p = go->AddComponent<RecordingPiece>();
    p.ballType = kind;
    p.Init(sort, fixed, gear);
    p.Gear = gear;
    return p;
}

// Stands in for the green circle bomb: the level engine knows it by its class name only.
class GreenBombStandIn : public GreenElimiat {
    WEX_COMPONENT(GreenBombStandIn)
public:
    int fired = 0;
    void OnClick() override { ++fired; }
};

// Another prop, of a class the group search must leave alone.
class OtherPropStandIn : public Prop {
    WEX_COMPONENT(OtherPropStandIn)
public:
    int fired = 0;
    void OnClick() override { ++fired; }
};

template <class P>
P& placeStandInProp(World& world, GameObject* parent, Vec2 at) {
    GameObject* go = world.createObject("Prop", parent);
    go->setTag("Prop");
    go->setLayer(kBallLayer);
    go->transform().setPosition(at);
    go->AddComponent<CircleCollider2D>().setRadius(0.37f);
    return go->AddComponent<P>();
}

// Listens to the water events a special hit raises.
struct WaterListener {
    std::vector<float> rises;
    WaterListener() {
        EventManager::Instance().AddEvent(MEventType::WaterMove,
                                          EventManager::EventDelegate(this, &WaterListener::onWater));
    }
    ~WaterListener() {
        EventManager::Instance().RemoveEvetn(MEventType::WaterMove,
                                             EventManager::EventDelegate(this, &WaterListener::onWater));
    }
    WaterListener(const WaterListener&) = delete;
    WaterListener& operator=(const WaterListener&) = delete;
    void onWater(const ObjectArray& args) { rises.push_back(std::any_cast<float>(args.at(0))); }
};

}  // namespace wex::testing
