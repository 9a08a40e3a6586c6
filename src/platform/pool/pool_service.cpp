/*
 * Hands out template instances and takes them back, with a record for each instance made here.
 * spawn() reuses a waiting instance of the same template path or instantiates one, and despawn()
 * checks the record before park() puts the instance away. Records are keyed by raw address, so a
 * lookup also confirms that the stored Ref still gives that object. Waiting lists may hold stale
 * entries, which are filtered out when popped or counted. Delayed despawns queue up until the
 * Timers phase, then go through the same despawn().
 */
#include "platform/pool/pool_service.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/assets/template_library.h"

namespace wex {

namespace {
constexpr const char* kRootName = "Pools";

// A template name is one path segment; anything else could reach outside the pool's folder.
bool plainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos;
}
}  // namespace

PoolService::PoolService(World& world) : world_(world) {
    systemId_ = world_.addSystem(FramePhase::Timers, "pool despawns", [this] { runDelayed(); });
}

// The registered callback captures this, so it must be removed before the service is gone.
PoolService::~PoolService() { world_.removeSystem(systemId_); }

void PoolService::createPool(std::string name, PoolDef def) {
    if (def.folder.empty()) def.folder = "Pools/" + name;
    auto it = pools_.find(name);
    if (it == pools_.end()) it = pools_.emplace(name, Pool{name, {}, {}, {}}).first;
    // Redefining a pool replaces just its definition. Its root and waiting instances stay, and
    // since those are filed by template path, a name mapped to a new path no longer reaches the
    // old ones.
    it->second.def = std::move(def);
}

bool PoolService::hasPool(std::string_view name) const { return pools_.find(name) != pools_.end(); }

PoolService::Pool& PoolService::poolNamed(std::string_view name) {
    auto it = pools_.find(name);
    if (it == pools_.end()) throw GameError(fmt::format("unknown pool \"{}\"", name));
    return it->second;
}

const PoolService::Pool& PoolService::poolNamed(std::string_view name) const {
    auto it = pools_.find(name);
    if (it == pools_.end()) throw GameError(fmt::format("unknown pool \"{}\"", name));
    return it->second;
}

std::string PoolService::templatePath(std::string_view pool, std::string_view templateName) const {
    const Pool& p = poolNamed(pool);
    // A mapped path is returned without asking the library whether it exists; a name resolved
    // through the folder must be plain and exist.
    if (auto it = p.def.templates.find(templateName); it != p.def.templates.end()) return it->second;
    if (plainName(templateName)) {
        std::string path = p.def.folder + "/" + std::string(templateName);
        if (world_.service<TemplateLibrary>().exists(path)) return path;
    }
    throw GameError(fmt::format("pool \"{}\" has no template \"{}\"", pool, templateName));
}

GameObject* PoolService::servicesRoot() {
    // The Ref reads null once the root is destroyed, so the next call builds a new one.
    if (GameObject* r = root_.get()) return r;
    GameObject* r = world_.createObject(kRootName);
    world_.dontDestroyOnLoad(r);
    root_ = r;
    return r;
}

GameObject* PoolService::poolRoot(std::string_view pool) {
    Pool& p = poolNamed(pool);
    if (GameObject* r = p.root.get()) return r;
    GameObject* r = world_.createObject(p.name, servicesRoot());
    p.root = r;
    return r;
}

PoolService::Record* PoolService::recordOf(const GameObject* instance) {
    auto it = records_.find(instance);
    if (it == records_.end()) return nullptr;
    if (it->second.object.get() != instance) {
        // A record of a destroyed instance whose memory now holds another object.
        records_.erase(it);
        return nullptr;
    }
    return &it->second;
}

GameObject* PoolService::spawn(std::string_view pool, std::string_view templateName, GameObject* parent) {
    Pool& p = poolNamed(pool);
    std::string path = templatePath(pool, templateName);
    // The list is keyed by path, so two names that map to the same template share their waiting
    // instances.
    auto& waiting = p.waiting[path];
    while (!waiting.empty()) {
        // Takes the most recently parked instance first.
        GameObject* g = waiting.back().get();
        waiting.pop_back();
        Record* rec = g ? recordOf(g) : nullptr;
        // An entry is usable if its instance still exists, is recorded as waiting in this pool and
        // is not queued for destruction. Others are dropped for good and the next one is tried.
        if (!rec || rec->spawned || rec->pool != p.name || g->destroyQueued()) continue;
        // Marked and reparented before activation, so an OnEnable run by SetActive already sees
        // the instance as spawned and in its new place.
        rec->spawned = true;
        g->setParent(parent, false);
        g->SetActive(true);
        return g;
    }
    // Sweeping when the map has doubled keeps the average cost per spawn low. If a sweep leaves
    // 100 records, the next waits until there are more than 200; at 64 or fewer none runs.
    if (records_.size() > 64 && records_.size() > 2 * liveRecordsAtSweep_) sweepRecords();
    GameObject* g = world_.service<TemplateLibrary>().instantiate(path, parent);
    g->SetActive(true);
    records_[g] = Record{Ref<GameObject>(g), p.name, path, true};
    return g;
}

void PoolService::sweepRecords() {
    // Covers both a Ref that reads null and an address now used by a different object.
    std::erase_if(records_, [](auto& kv) { return kv.second.object.get() != kv.first; });
    liveRecordsAtSweep_ = records_.size();
}

void PoolService::park(Pool& pool, Record& record, GameObject& instance, GameObject* parent) {
    // Cleared before SetActive, so if an OnDisable despawns this same instance again, that call
    // stops at the already despawned check instead of parking it twice.
    record.spawned = false;
    record.pool = pool.name;
    instance.SetActive(false);
    instance.setParent(parent ? parent : poolRoot(pool.name), false);
    endSpawn(instance);
    // Filed under the template it was made from, even when this is not the pool it came from. The
    // record is still valid here: endSpawn() can erase stale records of children, but not that of
    // this live instance.
    pool.waiting[record.templatePath].push_back(Ref<GameObject>(&instance));
}

void PoolService::endSpawn(GameObject& object) {
    // The whole instance ends its spawn, children included (a tween or routine may sit on a child),
    // but not another pool's instance parked under it: that one is still out of its own pool.
    object.bumpSpawnGeneration();
    for (int i = 0; i < object.childCount(); ++i) {
        GameObject* child = object.child(i);
        if (child && !recordOf(child)) endSpawn(*child);
    }
}

void PoolService::despawn(std::string_view pool, GameObject* instance, GameObject* parent) {
    Pool& p = poolNamed(pool);
    if (!instance || !instance->alive() || instance->destroyQueued()) return;
    Record* rec = recordOf(instance);
    if (!rec) {
        log::warning("pool \"{}\": {} did not come from a pool; not taken", pool, instance->path());
        return;
    }
    if (!rec->spawned) {
        log::warning("pool \"{}\": {} is already despawned", pool, instance->path());
        return;
    }
    park(p, *rec, *instance, parent);
}

void PoolService::despawnAfter(std::string_view pool, GameObject* instance, double seconds, GameObject* parent) {
    // Called for its check alone: an unknown pool throws here, at the caller, and not later when
    // the delay runs out.
    poolNamed(pool);
    if (!instance || !instance->alive()) return;
    const Clock& clock = world_.clock();
    // Negative delays count as zero. The pinned Ref reads null once this spawn ends, so a request
    // cannot hit a later use of the same object.
    delayed_.push_back(Delayed{clock.now() + secondsToMicros(std::max(0.0, seconds)), clock.frameCount(), nextOrder_++,
                               Ref<GameObject>::pinned(instance), std::string(pool), Ref<GameObject>(parent),
                               parent != nullptr});
}

void PoolService::runDelayed() {
    const Micros now = world_.clock().now();
    const std::int64_t frame = world_.clock().frameCount();
    // Due entries are moved out before any despawn runs, because a despawn can trigger code that
    // calls despawnAfter() and grows delayed_.
    std::vector<Delayed> due;
    std::erase_if(delayed_, [&](Delayed& d) {
        // A delay of 0 asked for in frame 10 is due at once but is held back until frame 11.
        if (d.due > now || d.frame >= frame) return false;
        due.push_back(std::move(d));
        return true;
    });
    // Earlier due times go first, and equal ones run in the order they were asked for.
    std::sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (auto& d : due) {
        GameObject* g = d.instance.get();
        if (!g) continue;  // destroyed, or handed back and perhaps out again as another spawn
        // A parent that died meanwhile leaves the instance to the pool's own root.
        GameObject* parent = d.hasParent ? d.parent.get() : nullptr;
        guarded("pool despawn", [&] { despawn(d.pool, g, parent); });
    }
}

void PoolService::prewarm(std::string_view pool, std::string_view templateName, int count) {
    Pool& p = poolNamed(pool);
    std::string path = templatePath(pool, templateName);
    // A count of zero or less creates nothing, though unknown pool and template names have already
    // thrown by now.
    for (int i = 0; i < count; ++i) {
        GameObject* g = nullptr;
        {
            // Deactivated before the batch closes: it wakes on its first spawn, like any fresh one.
            World::AwakeBatch batch(world_);
            g = world_.service<TemplateLibrary>().instantiate(path, poolRoot(pool));
            g->SetActive(false);
        }
        // Recorded as not spawned, which is what lets spawn() accept the entry added below.
        records_[g] = Record{Ref<GameObject>(g), p.name, path, false};
        p.waiting[path].push_back(Ref<GameObject>(g));
    }
}

int PoolService::waitingCount(std::string_view pool) const {
    const Pool& p = poolNamed(pool);
    int n = 0;
    for (auto& [path, list] : p.waiting)
        for (auto& r : list) {
            const GameObject* g = r.get();
            if (!g) continue;
            // Makes the same address check as recordOf(), but leaves stale records in place
            // because this method is const.
            auto it = records_.find(g);
            if (it != records_.end() && it->second.object.get() == g && !it->second.spawned && it->second.pool == p.name) ++n;
        }
    return n;
}

bool PoolService::isSpawned(const GameObject* instance) const {
    if (!instance) return false;
    // The pointer is compared and never read through, so an address without a matching record just
    // gives false.
    auto it = records_.find(instance);
    return it != records_.end() && it->second.object.get() == instance && it->second.spawned;
}

}  // namespace wex
