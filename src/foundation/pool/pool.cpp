/*
 * Takes instances from the world's pool service, places them, and gives effects a timer that sends
 * them back. The effect methods share one path: Spawn, then placement, then despawnLater, whose
 * timer ends in Despawn. Callers get a reference to an instance that is due to go back, so it
 * should not be kept past the delay.
 */
#include "foundation/pool/pool.h"

#include "platform/pool/pool_service.h"
#include "platform/time/timer_service.h"

namespace {

wex::PoolService& pools() {
    return wex::World::current().service<wex::PoolService>();
}

}  // namespace

// Null when this Pool is not alive, as there is then no scene object to pass on.
wex::GameObject* Pool::parking() {
    return alive() ? &gameObject() : nullptr;
}

wex::Transform& Pool::Spawn(std::string_view poolName, std::string_view pefrb) {
    return pools().spawn(poolName, pefrb, parking())->transform();
}

void Pool::despawnLater(std::string_view poolName, wex::Transform& t, double seconds) {
    // Pinned to this spawn: if the instance went back and came out again meanwhile, the late timer
    // must not take the new use away.
    auto instance = wex::Ref<wex::GameObject>::pinned(&t.gameObject());
    // Copied because the caller's view may no longer be valid when the timer fires.
    std::string pool(poolName);
    wex::timers(wex::World::current()).after(seconds, [instance, pool] {
        // The Pool is looked up when the timer fires instead of capturing this, since the Pool
        // that spawned the instance may be gone by then.
        if (auto* go = instance.get()) Pool::Instance().Despawn(pool, &go->transform());
    });
}

wex::Transform& Pool::SpawnEffect(std::string_view poolName, std::string_view pefrb, wex::Vec3 orgin, float scale,
                                  double times) {
    wex::Transform& t = Spawn(poolName, pefrb);
    t.setPosition(orgin);
    t.setLocalScale(scale);
    despawnLater(poolName, t, times);
    return t;
}

wex::Transform& Pool::SpawnEffectByParent(std::string_view poolName, std::string_view pefrb, wex::Transform& parent,
                                          wex::Vec3 orgin, float scale, double times) {
    wex::Transform& t = Spawn(poolName, pefrb);
    t.setParent(&parent, true);
    // Set after the parent, so offset, rotation and scale are all relative to it.
    t.setLocalPosition(orgin);
    t.setLocalRotation(0);
    t.setLocalScale(scale);
    despawnLater(poolName, t, times);
    return t;
}

wex::Transform& Pool::SpawnMarkEffect(std::string_view poolName, std::string_view pefrb, wex::Transform& Mparent,
                                      float scale, double time) {
    wex::Transform& t = Spawn(poolName, pefrb);
    // Placed at the parent's world position first and attached afterwards.
    t.setPosition(Mparent.position());
    t.setLocalScale(scale);
    t.setParent(&Mparent, true);
    despawnLater(Effect_PoolName, t, time);
    return t;
}

wex::Transform& Pool::SpawnEffectByPos(std::string_view poolName, std::string_view pefrb, wex::Vec3 Mparent, float bs,
                                       float AD) {
    wex::Transform& t = Spawn(poolName, pefrb);
    t.setPosition(Mparent);
    // The two values are added, not multiplied: 1 and 0.5 give a scale of 1.5.
    t.setLocalScale(bs + AD);
    despawnLater(Effect_PoolName, t, 3.0);
    return t;
}

void Pool::Despawn(std::string_view poolName, wex::Transform* self) {
    // Null is tested first because the other tests read through the pointer. Dead instances and
    // those queued for destruction are ignored, so they do not go back to the pool.
    if (!self || !self->alive() || !self->gameObject().alive() || self->gameObject().destroyQueued()) return;
    pools().despawn(poolName, &self->gameObject(), parking());
}
