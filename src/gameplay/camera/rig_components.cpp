/*
 * Applies a start-up offset to the terrain, clears what a moving trigger meets, and raises the
 * water on an event. The three do not call one another: the terrain reads the main camera once,
 * the trigger builds its own collider and body when they are absent, and the water stays
 * subscribed from Start to OnDestroy. The water's movement goes through panBy, which applies
 * differences between tween values instead of absolute positions.
 */
#include "gameplay/camera/rig_components.h"

#include <any>
#include <memory>

#include "foundation/audio/audio_mgr.h"
#include "foundation/core/xdebug.h"
#include "foundation/pool/pool.h"
#include "gameplay/pieces/ball.h"
#include "gameplay/pieces/money_ball.h"
#include "gameplay/props/prop.h"
#include "platform/assets/component_registry.h"
#include "platform/camera/camera.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tweens.h"

namespace wex {

namespace {

constexpr float kSweepEffectScale = 1;
constexpr float kSweepEffectSeconds = 3;

void sweepEffectAt(Vec3 at) {
    Pool::Instance().SpawnEffect(Pool::Effect_PoolName, Pool::BallEnimlit, at, kSweepEffectScale, kSweepEffectSeconds);
}

// The pointer form of any_cast yields null on a type mismatch instead of throwing, so an int or
// string payload reads as 0, as an empty argument list does.
float eventFloat(const ObjectArray& arg) {
    if (arg.empty()) return 0;
    if (const float* f = std::any_cast<float>(&arg[0])) return *f;
    if (const double* d = std::any_cast<double>(&arg[0])) return static_cast<float>(*d);
    return 0;
}

}  // namespace

Tween panBy(Transform& t, float dy, float seconds) {
    // The tween runs over the distance moved, from 0 to dy, and this shared value remembers how
    // much of it is already applied. Tween values 0.5 and then 1.2 add 0.5 and then 0.7 to the y
    // read at that moment.
    auto done = std::make_shared<float>(0.0f);
    const Ref<Transform> target(&t);
    return tween::to(
               t.world(), [done] { return *done; },
               [done, target](float v) {
                   if (Transform* tr = target.get()) {
                       Vec3 p = tr->position();
                       p.y += v - *done;
                       tr->setPosition(p);
                   }
                   *done = v;
               },
               dy, seconds)
        .setTarget(t);
}

void DX::Start() {
    const Camera* main = Camera::main(world());
    // Without a main camera the design size stands in, giving the plain 0.1 drop. A size of 8
    // lowers the terrain by 8 - 6.67 + 0.1 = 1.43.
    const float size = main ? main->orthographicSize() : kDesignSize;
    Vec3 p = transform().position();
    p.y -= DropFor(size);
    transform().setPosition(p);
}

void EliminateLine::Awake() {
    GameObject& go = gameObject();
    // A collider already on the object is kept as it is, and then the size field has no effect.
    if (!go.GetComponent<Collider2D>()) {
        auto& box = go.AddComponent<BoxCollider2D>();
        box.setSize(size);
        box.setIsTrigger(true);
    }
    // The line is moved by its tween, not by physics; a kinematic body keeps its trigger in step.
    if (!go.GetComponent<Rigidbody2D>()) go.AddComponent<Rigidbody2D>().setBodyType(RigidbodyType2D::Kinematic);
}

void EliminateLine::OnTriggerEnter2D(Collider2D& other) {
    GameObject& go = other.gameObject();
    if (Ball* ball = go.GetComponent<Ball>()) {
        ball->Eliminat(1, false);
        return;
    }
    if (Prop* prop = go.GetComponent<Prop>()) {
        // The position is read before the clear, so the effect plays where the prop stood whatever
        // the clear does to the object.
        const Vec3 at = go.transform().position();
        prop->Eliminat();  // a prop met by the sweep line goes through its own clear
        sweepEffectAt(at);
        return;
    }
    if (go.GetComponent<MoneyBall>()) {
        // The sweep takes the cash bubble off the board without paying it.
        const Vec3 at = go.transform().position();
        Pool::Instance().Despawn(Pool::Ball_PoolName, &go.transform());
        sweepEffectAt(at);
    }
}

void Water::Start() {
    EventManager::Instance().AddEvent(MEventType::WaterMove, EventManager::EventDelegate(this, &Water::Move));
}

void Water::OnDestroy() {
    // The delegate is rebuilt from the same object and method as in Start, so the two calls must
    // change together.
    EventManager::Instance().RemoveEvetn(MEventType::WaterMove, EventManager::EventDelegate(this, &Water::Move));
}

void Water::Move(const ObjectArray& arg) {
    AudioMgr::Instance().PlaySFX("汽水增长");
    XDebug::Log("WATERMove");
    // The pan is relative, so a second event during the rise adds to the first: amounts of 1 and 2
    // end 3 higher.
    panBy(transform(), eventFloat(arg), kRiseTime);
}

void registerRigComponents() {
    if (!ComponentRegistry::has(DX::kTypeName)) ComponentRegistry::add<DX>();
    if (!ComponentRegistry::has(EliminateLine::kTypeName))
        ComponentRegistry::add<EliminateLine>([](EliminateLine& l, const FieldReader& f) { f.read("size", l.size); });
    if (!ComponentRegistry::has(Water::kTypeName)) ComponentRegistry::add<Water>();
    if (!ComponentRegistry::has(TileMap::kTypeName)) ComponentRegistry::add<TileMap>();
}

}  // namespace wex
