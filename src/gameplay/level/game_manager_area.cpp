// Area clears of the level engine (the meteor strike, the ring props, the charged skill): every
// piece of an area cleared at once, the props there armed, the board refilled for what left and
// the gravity paused while it settles.
#include <algorithm>

#include "gameplay/camera/camera_manager.h"
#include "gameplay/level/game_manager.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"
#include "platform/time/timer_service.h"

namespace wex {

namespace {

// An area clear runs in two passes. RangeElimination first sorts the colliders it is given: balls
// go to RangList, and props are armed with SetReady. It then clears the colour balls at once,
// while special pieces wait in ClickSpecailBall for ElimintNoColorlBall. What the colour balls
// leave behind is tallied and handed to AddBatch, which queues the refill.
constexpr std::string_view kPropTag = "Prop";

bool holds(const std::vector<Ref<Ball>>& list, const Ball* b) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<Ball>& r) { return r.get() == b; });
}

}  // namespace

void GameManager::RangeElimination(const std::vector<Ref<Collider2D>>& collider2Ds) {
    propWillBomb.clear();
    for (const Ref<Collider2D>& ref : collider2Ds) {
        Collider2D* c = ref.get();
        if (!c) continue;
        GameObject& go = c->gameObject();
        // The holds check keeps a ball with several colliders, or one already listed, from being
        // cleared and tallied twice.
        if (Ball* b = go.GetComponent<Ball>(); b && !b->isEliminat && !holds(RangList, b))
            RangList.push_back(b->thisSpawn());
        if (go.tag() == kPropTag)
            if (Prop* p = go.GetComponent<Prop>(); p && !p->isReady) p->SetReady(*p);
    }

    DropTally temp;
    int started = 0;
    // The loop walks a copy, so changes to RangList during a clear cannot disturb it; isEliminat
    // is read again because an earlier clear may have reached a later ball.
    const std::vector<Ref<Ball>> area = RangList;
    for (const Ref<Ball>& ref : area) {
        Ball* b = ref.get();
        if (!b || b->isEliminat) continue;
        if (b->ballType == BallType::ColorBall) {
            // The record is taken before Eliminat, while kind, colour and isFix are still those of
            // the ball being cleared.
            tallyDrop(temp, WillDown(b->ballType, b->sort, b->isFix, 1));
            started += b->Eliminat(1, false);
        } else if (!holds(ClickSpecailBall, b)) {
            ClickSpecailBall.push_back(ref);
        }
    }
    GravityDisappear();
    RangList.clear();
    ElimintNoColorlBall();
    AddBatch(temp, started);
    DownSpecailBall(false);
}

void GameManager::MeteorBombing(Vec2 orgin) {
    RangList.clear();
    std::vector<Ref<Collider2D>> hit;
    for (Collider2D* c : PhysicsWorld::of(World::current())
                             .overlapCapsule(orgin, kMeteorSize, CapsuleDirection2D::Horizontal, 0))
        hit.push_back(Ref<Collider2D>::pinned(c));
    RangeElimination(hit);
    // Power grows by colliders found, not balls cleared: 12 hits add 12, props included.
    EliminatPower.set(EliminatPower.value() + static_cast<int>(hit.size()));
    CameraManager::Instance().BeginMove();
}

// Records sharing a BallTypeString merge into the first one, which keeps its other fields: three
// of num 1 become one of num 3.
void GameManager::tallyDrop(DropTally& temp, const WillDown& w) {
    auto it = std::find_if(temp.begin(), temp.end(),
                           [&](const WillDown& t) { return t.BallTypeString == w.BallTypeString; });
    if (it != temp.end())
        it->num += w.num;
    else
        temp.push_back(w);
}

void GameManager::AddBatch(const DropTally& temp, int needSpswnNum) {
    queueAreaRefill(temp, needSpswnNum);
    ClickSpecailBall.clear();
}

void GameManager::queueAreaRefill(const DropTally& temp, int needSpswnNum) {
    std::vector<WillDown> fixed;
    for (const WillDown& w : temp)
        if (w.isFix && w.type == BallType::ColorBall) fixed.push_back(w);
    // Fixed pieces come first and the weighted draw fills the rest: 10 needed with 4 queued leaves
    // 6.
    const int queued = ByFixAddBatch(fixed, needSpswnNum);
    if (const DownRang* r = rangeFor(needSpswnNum)) {
        RomdbyWeights(needSpswnNum - queued, r->batch);
        CreateBall(r->downInterval, true);
    }
}

void GameManager::GravityDisappear() {
    // Once the game is over, gravity stays as it is and no restore is scheduled.
    if (OverGame) return;
    setBoardGravity(Vec2{0, 0});
    // Not tied to the level: the gravity is shared by every level and must never stay off.
    timers(World::current()).after(kGravityOffSeconds, [] { setBoardGravity(PhysicsWorld::kDefaultGravity); });
}

}  // namespace wex
