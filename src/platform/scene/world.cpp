/*
 * Drives the life of all scene objects and the frame they run in. A component enters through
 * noteAwake(), is woken by wake(), gets its Start from runStarts() and from then on takes part in
 * runUpdates(). The object tree owns objects through shared pointers while the update and start
 * lists hold raw ones, so destruction is queued and flushDestroyed() cleans those lists before any
 * memory goes. Scene changes are requested at any time but carried out by performSceneChange() at
 * the end of a frame.
 */
#include "platform/scene/world.h"

#include <algorithm>

namespace wex {

namespace {
World* g_current = nullptr;
// Cannot clash with a loaded scene, because activeSceneId_ starts at 1 and only grows.
constexpr int kPersistentScene = 0;
// A background load reaches 0.9 after this many frames, like a small scene from disk.
constexpr float kLoadProgressPerFrame = 0.1f;
}  // namespace

// Each world remembers the one it displaced, so the destructor can make that one current again.
World::World() : previous_(g_current) { g_current = this; }

World::~World() {
    shuttingDown_ = true;
    // Objects first (their OnDestroy may still use services), then services in reverse order.
    for (int round = 0; round < 8 && !roots_.empty(); ++round) {
        // A copy, because the flush edits roots_. An OnDestroy may create new roots, which the
        // next round takes; the limit of eight keeps hooks that always create more from looping
        // forever.
        auto roots = roots_;
        for (auto& r : roots) destroy(r.get());
        flushDestroyed();
    }
    roots_.clear();
    while (!services_.empty()) {
        // Out of the lookup first: a service that ends must not be found by the ones it calls.
        servicesById_[serviceIds_.back()] = nullptr;
        serviceIds_.pop_back();
        // Taken off both lists before its destructor runs, so a service created by that destructor
        // is appended to consistent lists and is ended by this same loop.
        std::unique_ptr<Service> last = std::move(services_.back());
        services_.pop_back();
        last.reset();
    }
    if (g_current == this) g_current = previous_;
}

// Numbers are shared by all worlds, so one world's servicesById_ can have null gaps for services
// it has not created.
std::size_t World::nextServiceId() {
    static std::size_t next = 0;  // main thread only, like the scene
    return next++;
}

World& World::current() {
    if (!g_current) throw GameError("no World exists");
    return *g_current;
}
World* World::currentOrNull() { return g_current; }

GameObject* World::createObject(std::string name, GameObject* parent, bool rect) {
    auto go = std::make_shared<GameObject>(GameObject::MakeKey{}, *this, std::move(name), rect);
    GameObject* raw = go.get();
    // Parent and active state are set before the Transform is attached, because wake() reads the
    // active state to decide whether to run Awake.
    raw->parent_ = parent;
    raw->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    if (parent) {
        parent->children_.push_back(std::move(go));
    } else {
        // Only roots get the scene's id here; at a scene change children go with their root.
        raw->sceneId_ = activeSceneId_;
        roots_.push_back(std::move(go));
    }
    std::shared_ptr<Transform> t;
    if (rect) {
        auto rt = std::make_shared<RectTransform>();
        // A rect object's rectTransform_ and transform_ point to the same component.
        raw->rectTransform_ = rt.get();
        t = std::move(rt);
    } else {
        t = std::make_shared<Transform>();
    }
    raw->transform_ = t.get();
    raw->attach(std::move(t));
    return raw;
}

std::vector<std::shared_ptr<GameObject>>& World::containerOf(GameObject* go) {
    return go->parent_ ? go->parent_->children_ : roots_;
}

void World::destroy(GameObject* go) {
    // Repeated calls are harmless: an object enters the queue once, and stays alive and in the
    // tree until flushDestroyed().
    if (!go || go->destroyed_ || go->destroyQueued_) return;
    go->destroyQueued_ = true;
    destroyQueue_.push_back(Ref<GameObject>(go));
}

void World::destroy(Component* c) {
    if (!c || c->destroyed_ || c->destroyQueued_) return;
    // The Transform lives as long as its object, since placement and hierarchy calls go through
    // it.
    if (c == &c->gameObject().transform()) {
        log::error("cannot destroy the Transform of {}", c->gameObject().path());
        return;
    }
    c->destroyQueued_ = true;
    componentDestroyQueue_.push_back(Ref<Component>(c));
}

// ---- lifecycle

void World::noteAwake(Component* c) {
    if (awakeBatchDepth_ > 0) {
        deferredAwake_.push_back(Ref<Component>(c));
        return;
    }
    wake(c);
}

void World::wake(Component* c) {
    // An object that is inactive now keeps awoken_ false, so a later call can still wake it.
    if (c->awoken_ || c->destroyed_ || !c->owner_->activeInHierarchy()) return;
    c->awoken_ = true;
    // Listed before Awake runs, so components woken from inside that Awake come after this one in
    // the update order.
    if (c->wantsUpdate() && !c->inUpdateList_) {
        c->inUpdateList_ = true;
        updateList_.push_back(c);
    }
    guarded("Awake", [&] { c->Awake(); });
    // Tested afresh because Awake may have disabled, deactivated or destroyed the component, or
    // already led to its OnEnable.
    if (c->enabled_ && !c->enabledCalled_ && c->owner_->activeInHierarchy() && !c->destroyed_) {
        c->enabledCalled_ = true;
        guarded("OnEnable", [&] { c->OnEnable(); });
        scheduleStart(c);
    }
}

void World::scheduleStart(Component* c) {
    if (c->started_ || c->pendingStart_) return;
    c->pendingStart_ = true;
    pendingStart_.push_back(c);
}

World::AwakeBatch::AwakeBatch(World& w) : world_(w) { ++world_.awakeBatchDepth_; }

World::AwakeBatch::~AwakeBatch() {
    // With nested batches only the outermost one wakes anything.
    if (--world_.awakeBatchDepth_ > 0) return;
    // Awakes may create more objects; those wake in turn, after the batch's own.
    for (size_t i = 0; i < world_.deferredAwake_.size(); ++i) {
        // Copied and reached by index because an Awake may open its own batch. Closing that one
        // walks this whole list, skips what is already awake and clears it, after which this loop
        // ends.
        Ref<Component> r = world_.deferredAwake_[i];
        if (Component* c = r.get()) world_.wake(c);
    }
    world_.deferredAwake_.clear();
}

void World::runStarts() {
    // Kept where flushDestroyed() can see it: a Start that frees objects at once clears their entries.
    starting_ = std::move(pendingStart_);
    // Components enabled during a Start collect here and wait for the next pass, so their first
    // Update waits too.
    pendingStart_.clear();
    for (std::size_t i = 0; i < starting_.size(); ++i) {
        Component* c = starting_[i];
        if (!c) continue;
        c->pendingStart_ = false;
        // A component disabled meanwhile is dropped, but with pendingStart_ cleared it can be
        // scheduled again when enabled.
        if (c->destroyed_ || c->started_ || !c->isActiveAndEnabled()) continue;
        // Set before the call, so a Start that fails is not tried again.
        c->started_ = true;
        guarded("Start", [&] { c->Start(); });
    }
    starting_.clear();
}

void World::runUpdates(bool late) {
    // While the list is walked, flushDestroyed() blanks the entries it frees instead of erasing them.
    ++walkingUpdates_;
    // The count is fixed and access is by index because hooks may append to the list and move its
    // storage.
    const size_t n = updateList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updateList_[i];
        if (!c || !c->started_ || c->destroyed_ || !c->isActiveAndEnabled()) continue;
        if (late)
            guarded("LateUpdate", [&] { c->LateUpdate(); });
        else
            guarded("Update", [&] { c->Update(); });
    }
    // Only the outermost walk removes blanks; a hook that runs frames itself would otherwise shift
    // entries under the outer walk.
    if (--walkingUpdates_ == 0) std::erase(updateList_, nullptr);
}

// ---- destruction

void World::destroyNow(GameObject* go, std::vector<std::shared_ptr<GameObject>>& graveyard) {
    if (go->destroyed_) return;
    if (go->activeInHierarchy_) {
        // Deliver OnDisable to the subtree as if deactivated, then destroy hooks.
        go->activeSelf_ = false;
        go->refreshActiveInHierarchy(false);
    }
    // Children go first, so they are destroyed before this object's OnDestroy runs. The copy keeps
    // them alive and the loop valid while each leaves children_.
    auto children = go->children_;
    for (auto& ch : children) destroyNow(ch.get(), graveyard);
    auto components = go->components_;  // OnDestroy may add components
    for (auto& c : components) {
        if (c->destroyed_) continue;
        // A component that never awoke gets no OnDestroy.
        if (c->awoken_) guarded("OnDestroy", [&] { c->OnDestroy(); });
        c->destroyed_ = true;
    }
    go->destroyed_ = true;
    if (!go->parent_ || !go->parent_->destroyed_) {
        auto& list = containerOf(go);
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == go; });
        if (it != list.end()) {
            // Ownership moves to the graveyard before the erase, keeping the object in memory
            // while raw pointers to it remain in the lists.
            graveyard.push_back(*it);
            list.erase(it);
        }
    }
}

void World::destroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    // OnDisable answers an earlier OnEnable only. The flag is cleared first so that the hook
    // cannot lead to a second delivery.
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        guarded("OnDisable", [&] { c->OnDisable(); });
    }
    if (c->awoken_) guarded("OnDestroy", [&] { c->OnDestroy(); });
    c->destroyed_ = true;
}

void World::flushDestroyed() {
    std::vector<std::shared_ptr<GameObject>> graveyard;
    std::vector<std::shared_ptr<Component>> componentGraveyard;
    // Hooks may queue further destruction, so this repeats until both queues are empty; each round
    // moves them out first so the hooks append to fresh ones.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& r : comps) {
            auto s = r.weak().lock();
            if (!s || s->destroyed_) continue;
            destroyComponentNow(s.get());
            auto& list = s->owner_->components_;
            std::erase_if(list, [&](auto& p) {
                if (p != s) return false;
                componentGraveyard.push_back(p);
                return true;
            });
        }
        for (auto& r : objects) {
            auto s = r.weak().lock();
            if (s) destroyNow(s.get(), graveyard);
        }
    }
    // These lists hold raw pointers and must lose the dead ones before the graveyards go out of
    // scope. pendingStart_ can be erased from directly because runStarts() walks starting_
    // instead.
    auto dead = [](Component* c) { return c && c->destroyed_; };
    if (walkingUpdates_ > 0)
        std::replace_if(updateList_.begin(), updateList_.end(), dead, nullptr);
    else
        std::erase_if(updateList_, dead);
    std::erase_if(pendingStart_, dead);
    std::replace_if(starting_.begin(), starting_.end(), dead, nullptr);
    // Graveyards release here; handles now read as missing and the memory goes.
}

// ---- frames

void World::tick() {
    clock_.stepFixedFrame();
    runFrame();
}

void World::tickMeasured(Micros elapsed) {
    clock_.stepMeasured(elapsed);
    runFrame();
}

void World::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) tick();
}

void World::runFor(double seconds) {
    // Frames are whole, so the end may be overshot: 0.02 s takes two frames of 1/60 s. Zero or
    // less runs none.
    Micros until = clock_.now() + secondsToMicros(seconds);
    while (clock_.now() < until) tick();
}

void World::runFrame() {
    advanceSceneLoads();
    runPhase(FramePhase::Input);
    runStarts();
    runPhase(FramePhase::Physics);
    runUpdates(false);
    runPhase(FramePhase::Timers);
    runPhase(FramePhase::Routines);
    runPhase(FramePhase::Tweens);
    runUpdates(true);
    runPhase(FramePhase::Render);
    flushDestroyed();
    // Last, so no update walk of this frame meets the new scene; its components get their Start in
    // the next frame.
    performSceneChange();
}

int World::addSystem(FramePhase phase, std::string name, SystemFn fn) {
    int id = nextSystemId_++;
    systems_.push_back({phase, id, std::move(name), std::move(fn)});
    // The stable sort keeps registration order within a phase.
    std::stable_sort(systems_.begin(), systems_.end(), [](auto& a, auto& b) { return a.phase < b.phase; });
    return id;
}

void World::removeSystem(int id) {
    std::erase_if(systems_, [&](auto& s) { return s.id == id; });
}

void World::runPhase(FramePhase phase) {
    // Systems may add or remove systems while running; walk by id.
    std::vector<int> ids;
    for (auto& s : systems_)
        if (s.phase == phase) ids.push_back(s.id);
    for (int id : ids) {
        auto it = std::find_if(systems_.begin(), systems_.end(), [&](auto& s) { return s.id == id; });
        // Removed by an earlier system of this phase. One added meanwhile is not in ids and waits
        // for the phase's next run.
        if (it == systems_.end()) continue;
        // A copy, because a system may remove itself while running and the stored function would
        // go with it.
        SystemFn fn = it->fn;
        guarded(it->name.c_str(), fn);
    }
}

// ---- lookups

namespace {
GameObject* findActiveByName(GameObject* go, std::string_view name) {
    // An inactive object hides its whole subtree from the search.
    if (!go->activeInHierarchy() || !go->alive()) return nullptr;
    if (go->name() == name) return go;
    for (int i = 0; i < go->childCount(); ++i)
        if (auto* f = findActiveByName(go->child(i), name)) return f;
    return nullptr;
}
}  // namespace

GameObject* World::find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view path = nameOrPath;
        if (path.front() == '/') path.remove_prefix(1);
        auto slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        for (auto& r : roots_) {
            if (r->name() != rootName || !r->activeInHierarchy() || !r->alive()) continue;
            // "UIRoot/Fixed" looks for "Fixed" below the root "UIRoot"; "/UIRoot" has no further
            // slash and means the root itself. If nothing active is found, the next root of the
            // same name is tried.
            GameObject* f = slash == std::string_view::npos ? r.get() : r->find(path.substr(slash + 1));
            if (f && f->activeInHierarchy()) return f;
        }
        return nullptr;
    }
    for (auto& r : roots_)
        if (auto* f = findActiveByName(r.get(), nameOrPath)) return f;
    return nullptr;
}

// ---- scenes

void World::registerScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool World::hasScene(std::string_view name) const { return scenes_.count(std::string(name)) > 0; }

void World::loadScene(std::string name) {
    // Fails at the request, where the caller can see it, and not at the end of the frame.
    if (!hasScene(name)) throw GameError("unknown scene " + name);
    pendingScene_ = std::move(name);
}

std::shared_ptr<SceneLoad> World::loadSceneAsync(std::string name) {
    if (!hasScene(name)) throw GameError("unknown scene " + name);
    auto load = std::make_shared<SceneLoad>();
    load->scene = std::move(name);
    asyncLoads_.push_back(load);
    return load;
}

void World::dontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // A scene change looks at the ids of roots only, so a mark on a child would have no effect.
    if (go->parent_) {
        log::warning("dontDestroyOnLoad works on root objects only: {}", go->path());
        return;
    }
    go->sceneId_ = kPersistentScene;
}

void World::advanceSceneLoads() {
    for (auto& load : asyncLoads_) {
        if (load->progress < 0.9f) load->progress = std::min(0.9f, load->progress + kLoadProgressPerFrame);
        // A scene already requested goes first; this load stays at 0.9 and tries again next frame.
        if (load->progress >= 0.9f && load->allowSceneActivation && pendingScene_.empty()) pendingScene_ = load->scene;
    }
}

void World::performSceneChange() {
    if (pendingScene_.empty()) return;
    // Cleared before any hook or builder runs, so a loadScene() made by one of them stays pending
    // until the next frame ends.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    for (auto& r : std::vector(roots_))
        if (r->sceneId_ != kPersistentScene) destroy(r.get());
    flushDestroyed();
    // Raised before the builder runs, so that the new roots carry the new id.
    ++activeSceneId_;
    activeSceneName_ = name;
    {
        // Closes with this block, so Awakes run once the whole scene is built and before the loads
        // below are marked done.
        AwakeBatch batch(*this);
        guarded("scene load", [&] { scenes_.at(name)(*this); });
    }
    // Also completes a background load of this scene when loadScene() asked for the change,
    // provided activation was allowed.
    for (auto& load : asyncLoads_)
        if (load->scene == name && load->allowSceneActivation) {
            load->progress = 1.0f;
            load->isDone = true;
        }
    std::erase_if(asyncLoads_, [](auto& l) { return l->isDone; });
}

}  // namespace wex
