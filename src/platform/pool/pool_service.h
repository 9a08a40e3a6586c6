#pragma once
// PoolService: named pools of template instances, so pieces, effects and fly items are reused
// instead of being created and destroyed.
//
//   auto& pools = world.service<PoolService>();
//   pools.createPool("BallPool");                          // templates under "Pools/BallPool/"
//   GameObject* ball = pools.spawn("BallPool", "Ball", board);
//   pools.despawn("BallPool", ball);                       // inactive, under the pool's root
//   pools.despawnAfter("AllEffect", effect, 3.0);          // handed back 3 s later
//
// Spawning hands out an active instance: a despawned instance of the same template when there is
// one, exactly as it was left (no field is reset; its Start does not run again, OnEnable does),
// otherwise a new instance of the template ("<root>(Clone)"). Despawning deactivates the instance,
// moves it under the pool's root (or a given parent) and raises the spawn generation of the
// instance and its children, so handles pinned to that spawn (Ref<T>::pinned) read as missing from
// then on. That also ends the work of the spawn: its tweens, its routines and the timers and
// routines whose lifeline is one of its objects (see tween_service.h, routine_service.h,
// lifeline.h), so nothing started for one use of an instance acts on its next use.
//
// The pools' roots live under one root object kept across scene changes. An instance destroyed
// while out of its pool (say, with its parent) is simply forgotten; one handed back in the frame
// its parent is destroyed leaves that parent and survives. Despawning an instance twice,
// or one no pool handed out, is logged and ignored; a missing or destroyed instance is ignored.
// An instance may be handed back to another pool than the one it came from; it then belongs to
// that pool and is reused for spawns of its template there. An unknown pool or template name is
// a GameError.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/world.h"

namespace wex {

struct PoolDef {
    // Folder of the pool's templates: a template name N is "<folder>/N". Empty means "Pools/<pool name>".
    std::string folder;
    // Template names mapped to template paths, taking precedence over the folder.
    std::map<std::string, std::string, std::less<>> templates;
};

class PoolService : public Service {
public:
    explicit PoolService(World& world);
    ~PoolService() override;

    // Creates (or redefines) the pool `name`.
    void createPool(std::string name, PoolDef def = {});
    bool hasPool(std::string_view name) const;

    // An active instance of `templateName` from pool `pool`, placed under `parent` (a root of the
    // active scene when null) keeping its local placement.
    GameObject* spawn(std::string_view pool, std::string_view templateName, GameObject* parent = nullptr);
    // Hands `instance` back to `pool` at once, placing it under `parent` or, when null, the pool's root.
    void despawn(std::string_view pool, GameObject* instance, GameObject* parent = nullptr);
    // Hands the current spawn of `instance` back after `seconds` (at least the next frame). If the
    // instance is despawned or destroyed meanwhile, nothing happens then.
    void despawnAfter(std::string_view pool, GameObject* instance, double seconds, GameObject* parent = nullptr);
    // Creates `count` more waiting instances of a template.
    void prewarm(std::string_view pool, std::string_view templateName, int count);

    // The template path a name stands for in a pool; GameError when unknown.
    std::string templatePath(std::string_view pool, std::string_view templateName) const;
    // The object despawned instances of `pool` wait under.
    GameObject* poolRoot(std::string_view pool);
    // Instances of `pool` waiting to be spawned again (destroyed ones not counted).
    int waitingCount(std::string_view pool) const;
    // Whether `instance` is out of a pool right now.
    bool isSpawned(const GameObject* instance) const;

private:
    struct Pool {
        std::string name;
        PoolDef def;
        Ref<GameObject> root;
        std::unordered_map<std::string, std::vector<Ref<GameObject>>> waiting;  // by template path
    };
    struct Record {
        Ref<GameObject> object;
        std::string pool;
        std::string templatePath;
        bool spawned = false;
    };
    struct Delayed {
        Micros due;
        std::int64_t frame;  // frame it was asked in; it never fires in that same frame
        std::uint64_t order;
        Ref<GameObject> instance;  // pinned to the spawn it was asked for
        std::string pool;
        Ref<GameObject> parent;
        bool hasParent;
    };

    Pool& poolNamed(std::string_view name);
    const Pool& poolNamed(std::string_view name) const;
    GameObject* servicesRoot();
    Record* recordOf(const GameObject* instance);
    void park(Pool& pool, Record& record, GameObject& instance, GameObject* parent);
    void endSpawn(GameObject& object);
    void runDelayed();
    void sweepRecords();

    World& world_;
    int systemId_ = 0;
    Ref<GameObject> root_;
    std::map<std::string, Pool, std::less<>> pools_;
    std::unordered_map<const GameObject*, Record> records_;
    std::vector<Delayed> delayed_;
    std::uint64_t nextOrder_ = 0;
    size_t liveRecordsAtSweep_ = 0;
};

}  // namespace wex
