/*
 * Creates whichever of the four named pools the world's pool service lacks, so waking another pool
 * root leaves existing pools alone.
 */
#include "foundation/pool/game_pools.h"

#include "foundation/pool/pool.h"
#include "platform/pool/pool_service.h"
#include "platform/scene/world.h"

void GamePools::createAll(wex::PoolService& pools) {
    for (std::string_view name : {Pool::PoolName_UI, Pool::Ball_PoolName, Pool::Prop_PoolName, Pool::Effect_PoolName})
        if (!pools.hasPool(name)) pools.createPool(std::string(name));
}

void GamePools::Awake() {
    createAll(world().service<wex::PoolService>());
}
