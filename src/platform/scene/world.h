#pragma once
// The World owns every scene object, the game clock and the engine services, and runs the frame.
//
// One frame, in this fixed order:
//   1. scene loads in the background advance;
//   2. Input systems (the backend polls the pointer and keys);
//   3. Start of every component that became active and enabled since the last frame;
//   4. Physics systems (fixed steps, then contact callbacks);
//   5. Update of every active, enabled, started component, in order of first activation;
//   6. Timers, 7. Routines, 8. Tweens systems;
//   9. LateUpdate of the same components;
//  10. Render systems;
//  11. destroyed objects are freed (their OnDisable and OnDestroy run here);
//  12. a requested scene change takes place.
// Every hook and system runs behind guarded(): an error ends that action and the frame goes on.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/clock.h"
#include "platform/scene/game_object.h"

namespace wex {

enum class FramePhase { Input, Physics, Timers, Routines, Tweens, Render };

// Base of the engine services kept by the World (timers, routines, tweens, physics, ...).
class Service {
public:
    virtual ~Service() = default;
};

// Progress of a scene loading in the background. It stops at 0.9 until activation is allowed;
// then the old scene is replaced at the end of that frame and isDone turns true.
struct SceneLoad {
    std::string scene;
    float progress = 0;
    bool allowSceneActivation = false;
    bool isDone = false;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of the running game (the most recently created one that still exists).
    static World& current();
    static World* currentOrNull();

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }

    GameObject* createObject(std::string name, GameObject* parent = nullptr, bool rect = false);
    void destroy(GameObject* go);
    void destroy(Component* c);

    // Frames.
    void tick();                       // one fixed 1/60 s frame
    void tickMeasured(Micros elapsed); // one frame of measured length (window mode)
    void runFrames(int frames);
    // Runs whole frames until at least `seconds` more have passed.
    void runFor(double seconds);

    // Systems run in their phase, in registration order; the id removes them again.
    using SystemFn = std::function<void()>;
    int addSystem(FramePhase phase, std::string name, SystemFn fn);
    void removeSystem(int id);

    // Services are created on first use as S(World&) and live until the world ends,
    // after every scene object has been destroyed.
    template <class S>
    S& service() {
        const std::size_t id = serviceId<S>();
        if (id < servicesById_.size() && servicesById_[id]) return static_cast<S&>(*servicesById_[id]);
        auto s = std::make_unique<S>(*this);
        S& ref = *s;
        if (servicesById_.size() <= id) servicesById_.resize(id + 1, nullptr);
        servicesById_[id] = s.get();
        serviceIds_.push_back(id);
        services_.push_back(std::move(s));
        return ref;
    }
    template <class S>
    S* findService() {
        const std::size_t id = serviceId<S>();
        return id < servicesById_.size() ? static_cast<S*>(servicesById_[id]) : nullptr;
    }

    // While a batch is open, Awake of newly created active objects waits until the batch closes,
    // so a template's fields are all set before any of its objects wakes.
    class AwakeBatch {
    public:
        explicit AwakeBatch(World& w);
        ~AwakeBatch();
        AwakeBatch(const AwakeBatch&) = delete;
        AwakeBatch& operator=(const AwakeBatch&) = delete;

    private:
        World& world_;
    };

    // Lookups over the loaded scenes, seeing active objects only.
    // `nameOrPath` is an object name, or a slash path from a root ("UIRoot/Fixed").
    GameObject* find(std::string_view nameOrPath) const;
    template <class T>
    T* findObjectOfType() const {
        for (auto& r : roots_)
            if (auto* t = r->GetComponentInChildren<T>(false)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (auto& r : roots_) {
            auto part = r->GetComponentsInChildren<T>(false);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }

    // Scenes: a scene is a builder that creates its root objects.
    using SceneBuilder = std::function<void(World&)>;
    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    // Replaces the current scene at the end of this frame.
    void loadScene(std::string name);
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string name);
    const std::string& activeScene() const { return activeSceneName_; }
    // Keeps a root object alive across scene changes.
    void dontDestroyOnLoad(GameObject* go);

    // Frees everything queued for destruction now; the frame does it at its end.
    void flushDestroyed();

private:
    friend class GameObject;
    friend class Component;
    struct System {
        FramePhase phase;
        int id;
        std::string name;
        SystemFn fn;
    };

    void runFrame();
    void runPhase(FramePhase phase);
    void runStarts();
    void runUpdates(bool late);
    void advanceSceneLoads();
    void performSceneChange();
    void wake(Component* c);
    void scheduleStart(Component* c);
    void noteAwake(Component* c);
    void destroyNow(GameObject* go, std::vector<std::shared_ptr<GameObject>>& graveyard);
    void destroyComponentNow(Component* c);
    std::vector<std::shared_ptr<GameObject>>& containerOf(GameObject* go);

    Clock clock_;
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<System> systems_;
    int nextSystemId_ = 1;
    // Services in creation order (destroyed in reverse), and by their type's number: a lookup,
    // which the frame makes many times, is an array read.
    std::vector<std::unique_ptr<Service>> services_;
    std::vector<std::size_t> serviceIds_;
    std::vector<Service*> servicesById_;

    static std::size_t nextServiceId();
    template <class S>
    static std::size_t serviceId() {
        static const std::size_t id = nextServiceId();
        return id;
    }

    std::vector<Component*> updateList_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> starting_;  // the Start pass running now
    int walkingUpdates_ = 0;
    int awakeBatchDepth_ = 0;
    std::vector<Ref<Component>> deferredAwake_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;

    std::unordered_map<std::string, SceneBuilder> scenes_;
    std::string activeSceneName_;
    int activeSceneId_ = 1;
    std::string pendingScene_;
    std::vector<std::shared_ptr<SceneLoad>> asyncLoads_;
    World* previous_ = nullptr;
    bool shuttingDown_ = false;
};

}  // namespace wex
