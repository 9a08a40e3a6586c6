// The blast of a prop: its area cleared ring by ring outward, the pieces refilled afterwards.
#include <algorithm>

#include "gameplay/camera/camera_manager.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/pieces/money_ball.h"
#include "gameplay/props/prop.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"
#include "platform/time/routine_service.h"

namespace wex {

namespace {

constexpr std::string_view kSodaTag = "Soda";
constexpr std::string_view kBlackCloud = "BlackCloud";

bool holds(const std::vector<Ref<Ball>>& list, const Ball* b) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<Ball>& r) { return r.get() == b; });
}

}  // namespace

void setBoardGravity(Vec2 g) {
    PhysicsWorld::of(World::current()).setGravity(g);
}

Routine Prop::PropCollectBall() {
    PropCollectList.clear();
    canTiggle = false;
    std::optional<PropRings> rings = DetectionRange2();
    if (!rings) {
        OnClick();
        co_return;
    }
    const Lifeline level = GameManager::Instance().levelLife();
    int needSpswnNum = 0;
    DropTally temp;
    for (const auto& entry : *rings) {
        PorpElimat(entry.second, temp, needSpswnNum);
        co_await waitSeconds(kRingGap);
        if (!level.alive()) co_return;  // the level ended under the blast: its pieces are gone
    }
    Eliminat();
    AddBatch(temp, needSpswnNum);
    GameManager::Instance().ElimintNoColorlBall();
}

void Prop::PorpElimat(const std::vector<Ref<Collider2D>>& colliders, DropTally& temp, int& needSpswnNum) {
    GameManager& gm = GameManager::Instance();
    PropCollectList.clear();
    for (const Ref<Collider2D>& ref : colliders) {
        // Pinned to the spawn the query found: a piece that left since then, perhaps back from
        // its pool as another piece, is not this ring's.
        Collider2D* c = ref.get();
        if (!c) continue;
        GameObject& go = c->gameObject();
        if (go.tag() == kPieceTag || go.tag() == kSodaTag) {
            Ball* b = go.GetComponent<Ball>();
            if (b && !holds(PropCollectList, b) && !b->isEliminat) PropCollectList.push_back(b->thisSpawn());
        }
        if (auto* money = go.GetComponent<MoneyBall>()) money->Eliminat();
        if (go.name() == kBlackCloud) {
            // The black cloud is a special piece of its own; it takes the hit when it exists.
            if (Ball* cloud = go.GetComponent<Ball>()) cloud->Eliminat(1, false);
        }
        if (go.tag() == "Prop") {
            Prop* other = go.GetComponent<Prop>();
            if (other && other != this && !gm.OverGame && !other->isReady && other->canTiggle) SetReady(*other);
        }
    }
    const std::vector<Ref<Ball>> collected = PropCollectList;
    for (const Ref<Ball>& r : collected) {
        Ball* b = r.get();
        if (!b) continue;
        if (b->ballType != BallType::ColorBall) {
            if (!b->isEliminat && !holds(gm.ClickSpecailBall, b)) gm.ClickSpecailBall.push_back(r);
            continue;
        }
        GameManager::tallyDrop(temp, WillDown(b->ballType, b->sort, b->isFix, 1));
        if (!b->isEliminat) needSpswnNum += b->Eliminat(1, false);
    }
    gm.EliminatPower.set(gm.EliminatPower.value() + static_cast<int>(collected.size()));
    gm.GravityDisappear();
}

void Prop::AddBatch(const DropTally& temp, int needSpswnNum) {
    // Not GameManager::AddBatch: that forgets the touched special pieces, which this blast's own
    // special hit (right after) is still to hit.
    GameManager::Instance().queueAreaRefill(temp, needSpswnNum);
    PropCollectList.clear();
}

Vec3 Prop::RomdRang(const std::vector<Ref<Ball>>& /*balls*/) {
    GameManager& gm = GameManager::Instance();
    Transform* tiles = gm.allPlaneParent.get();
    Transform* pieces = gm.allBallParent.get();
    const int p = tiles ? tiles->childCount() : 0;
    const int q = pieces ? pieces->childCount() : 0;
    if (p + q == 0) {
        log::error("场景无物体");
        return {};
    }
    Random& random = world().service<Random>();
    Vec3 last{};
    // Bounded: a board with nothing on screen gives the last child drawn.
    for (int draw = 0; draw < GameManager::kRedrawLimit; ++draw) {
        const int i = random.Range(0, p + q);
        Transform* child = i < p ? tiles->child(i) : pieces->child(i - p);
        last = child->position();
        if (CameraManager::Instance().IsInScerrn(last.y)) return last;
    }
    return last;
}

}  // namespace wex
