#include "gameplay/props/prop.h"

#include <algorithm>
#include <string>

#include "foundation/audio/audio_mgr.h"
#include "foundation/pool/pool.h"
#include "foundation/ui/ui_root.h"
#include "gameplay/camera/camera_manager.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/pieces/ball_kinds.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"
#include "platform/time/timer_service.h"
#include "platform/tween/tweens.h"

namespace wex {

namespace {

constexpr int kReadyMarkerChild = 1;

bool levelOver() {
    return GameManager::Instance().OverGame;
}

bool registered(const Prop& p) {
    const auto& all = PropManger::Instance().allProp;
    return std::any_of(all.begin(), all.end(), [&](const Ref<Prop>& r) { return r.get() == &p; });
}

}  // namespace

// ---------------------------------------------------------------- identity and lifecycle

std::string_view Prop::GetStorName(SortType sort, int /*Gear*/) {
    switch (sort) {
        case SortType::Red: return Pool::HorizontalProp;
        case SortType::Yellow: return "EliminateOrgne";
        case SortType::Blue: return Pool::BlueProp;
        case SortType::Green: return Pool::PropGreen;
        case SortType::Orange: return Pool::UprihtProp;
        case SortType::Cyan: return "LightBall";
        case SortType::Pink: return Pool::DelayedProp;
        case SortType::Purple: return Pool::PurpProp;
        default: return {};
    }
}

float Prop::GetSize(Porp_Size s) {
    switch (s) {
        case Porp_Size::中: return 1.2f;
        case Porp_Size::大: return 1.5f;
        default: return 1.0f;
    }
}

std::string_view Prop::colourKey() const {
    return sortTypeName(PropType);
}

GameObject* Prop::readyMarker() const {
    return gameObject().child(kReadyMarkerChild);
}

void Prop::Init(std::optional<PropInit> /*obj*/) {
    CanFusion = true;
    canTiggle = true;
    InitReady();
    if (!registered(*this)) PropManger::Instance().allProp.push_back(thisSpawn());
}

void Prop::InitReady() {
    isReady = false;
    CanFusion = true;
    if (GameObject* m = readyMarker()) m->SetActive(false);
}

void Prop::Eliminat() {
    if (!levelOver()) {
        const Prop* self = this;
        std::erase_if(PropManger::Instance().allProp, [self](const Ref<Prop>& r) { return r.get() == self; });
    }
    if (gameObject().activeInHierarchy()) Pool::Instance().Despawn(Pool::Prop_PoolName, &transform());
}

Lifeline Prop::spawnAndLevel() {
    return Lifeline::when([self = thisSpawn(), level = GameManager::Instance().levelLife()] {
        return self.alive() && level.alive();
    });
}

void Prop::hideMaskLater(double seconds) {
    // Not owned by the prop: the prop is usually back in its pool by then. When the level it
    // fired in is over (won or lost) the level end owns the mask; when that level is gone
    // altogether nothing else would take the mask down, so it is hidden.
    timers(world()).after(seconds, [level = GameManager::Instance().levelLife()] {
        if (level.alive() && levelOver()) return;
        UIRoot::Instance().HideMask();
    });
}

void Prop::OnEnable() {
    stepCallback_ = PhysicsWorld::of(world()).addStepCallback("Prop countdown", [this](float dt) { countDown(dt); });
}

void Prop::OnDisable() {
    if (stepCallback_) PhysicsWorld::of(world()).removeStepCallback(stepCallback_);
    stepCallback_ = 0;
}

// ---------------------------------------------------------------- firing and the chain

void Prop::OnClick() {
    CanFusion = false;
    if (!levelOver() && canTiggle) UIRoot::Instance().ShowMask();
    CameraManager::Instance().BeginMove();
}

void Prop::SetReady(Prop& B) {
    if (!B.canTiggle || B.isReady) return;
    B.CanFusion = false;
    B.isReady = true;
    PropManger& registry = PropManger::Instance();
    registry.ReadyNum += 1;
    const float n = registry.ReadyNum;
    if (B.showsReadyMarker())
        if (GameObject* m = B.readyMarker()) m->SetActive(true);
    B.waitTimes = registry.ReadyNum * registry.times;
    // Owned by nobody: the chain counter is the registry's, and it must come back to 0 also when
    // the level (or the prop) ends within the second, or the next level's first chain would wait
    // as if it continued this one.
    timers(world()).after(kChainResetSeconds, [n, self = thisSpawn()] {
        PropManger& r = PropManger::Instance();
        if (r.ReadyNum == n) r.ReadyNum = 0;
        if (Prop* a = self.get()) a->willElimnt.clear();
    });
}

void Prop::countDown(float dt) {
    if (!isReady) return;
    if (waitTimes > 0) waitTimes -= dt;
    if (waitTimes > 0) return;
    fireFromChain();
}

void Prop::fireFromChain() {
    isReady = false;
    waitTimes = 0;
    setBoardGravity(kFiringGravity);
    timers(world()).after(kFiringGravitySeconds, [] { setBoardGravity(PhysicsWorld::kDefaultGravity); });
    timers(world()).after(kFireAfterCountdown, [self = thisSpawn()] {
        if (Prop* p = self.get()) p->OnClick();
    }, spawnAndLevel());
}

// ---------------------------------------------------------------- fusion

void Prop::Fusion(Prop& p1, Prop& p2) {
    if (p1.isReady || levelOver() || !p1.canTiggle) return;
    // A prop already fusing or firing takes no part, or one prop would join two fusions and
    // three props would become two. A queued one may still be fused by an idle one.
    if (&p1 == &p2 || !p2.canTiggle) return;
    if (p1.PropType != p2.PropType || p1.Gear == 3 || p2.Gear == 3 || p1.Gear != p2.Gear) return;
    p1.canTiggle = false;
    p2.canTiggle = false;
    const SortType colour = p1.PropType;
    const Porp_Size size = ComplereSize(p1.SizeType, p2.SizeType);
    const int gear = p1.Gear + 1;
    const Vec3 centre = (p1.transform().position() + p2.transform().position()) * 0.5f;
    p1.CanFusion = false;
    p2.CanFusion = false;

    tween::move(p1.transform(), centre, static_cast<float>(kFusionSeconds));
    tween::move(p2.transform(), centre, static_cast<float>(kFusionSeconds))
        .onComplete([a = p1.thisSpawn(), b = p2.thisSpawn(), level = GameManager::Instance().levelLife(), colour,
                     size, gear, centre] {
            if (!level.alive()) return;
            Prop* x = a.get();
            Prop* y = b.get();
            if (!x || !y || x->PropType != y->PropType) {
                // One of them left meanwhile: the other goes back to being an idle prop.
                for (Prop* p : {x, y})
                    if (p) p->canTiggle = true, p->CanFusion = true;
                return;
            }
            AudioMgr::Instance().PlaySFX("炸弹合成");
            const Ref<Prop> xAny(x), yAny(y);
            x->Eliminat();
            y->Eliminat();
            const std::string_view name = GetStorName(colour);
            Transform* parent = GameManager::Instance().allBallParent.get();
            if (!name.empty() && parent) {
                Transform& t = Pool::Instance().Spawn(Pool::Prop_PoolName, name);
                t.setPosition(centre);
                t.setLocalScale(GetSize(size));
                t.setParent(parent);
                if (Prop* fused = t.GetComponent<Prop>()) fused->Init(PropInit{size, gear});
            }
            // Pooled instances come back ready to trigger (a reused one is the fused prop itself).
            for (const Ref<Prop>& r : {xAny, yAny})
                if (Prop* p = r.get()) p->canTiggle = true;
        });
}

}  // namespace wex
