/*
 * Spawns and returns the board's pooled objects through the current world's pool service. A failed
 * piece spawn passes its error to the caller, while a failed effect spawn becomes a null result
 * that callers must accept. Effects are placed and scaled after spawning, then booked for a timed
 * return.
 */
#include "gameplay/level/board_pool.h"

#include <set>
#include <string>

#include "platform/core/error.h"
#include "platform/core/log.h"
#include "platform/pool/pool_service.h"

namespace wex {

namespace {

PoolService& pools() {
    PoolService& p = World::current().service<PoolService>();
    // The check runs on every access because the service belongs to the current world, and another
    // world may not have these pools yet.
    for (std::string_view name : {BoardPool::PoolName_UI, BoardPool::Ball_PoolName, BoardPool::Prop_PoolName,
                                  BoardPool::Effect_PoolName})
        if (!p.hasPool(name)) p.createPool(std::string(name));
    return p;
}

// A missing effect template is told once per name, then passed over quietly.
Transform* effectOrNothing(std::string_view pool, std::string_view name, Transform* parent) {
    // The set is keyed by effect name alone and outlives the world, so a name that failed once is
    // not tried again, even in another pool. The transparent comparator lets a string_view be
    // looked up without building a string.
    static std::set<std::string, std::less<>> missing;
    if (missing.count(name)) return nullptr;
    try {
        GameObject* go = pools().spawn(pool, name, parent ? &parent->gameObject() : nullptr);
        return &go->transform();
    } catch (const GameError& e) {
        missing.emplace(name);
        log::warning("effect {} is not shown: {}", name, e.what());
        return nullptr;
    }
}

}  // namespace

Transform& BoardPool::Spawn(std::string_view poolName, std::string_view pefrb) {
    return pools().spawn(poolName, pefrb)->transform();
}

void BoardPool::Despawn(std::string_view poolName, Transform* self) {
    // The null test must come first, since alive() is called through the pointer.
    if (!self || !self->alive()) return;
    pools().despawn(poolName, &self->gameObject());
}

Transform* BoardPool::SpawnEffect(std::string_view poolName, std::string_view pefrb, Vec3 orgin, float scale,
                                  double times) {
    Transform* t = effectOrNothing(poolName, pefrb, nullptr);
    if (!t) return nullptr;
    t->setPosition(orgin);
    t->setLocalScale(scale);
    pools().despawnAfter(poolName, &t->gameObject(), times);
    return t;
}

Transform* BoardPool::SpawnEffectByParent(std::string_view poolName, std::string_view pefrb, Transform& parent,
                                          Vec3 orgin, float scale, double times) {
    Transform* t = effectOrNothing(poolName, pefrb, &parent);
    if (!t) return nullptr;
    t->setLocalPosition(orgin);
    t->setLocalScale(scale);
    pools().despawnAfter(poolName, &t->gameObject(), times);
    return t;
}

}  // namespace wex
