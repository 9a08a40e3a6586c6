#pragma once
// SceneSingleton<T>: one shared instance of a scene component, found in the loaded scene.
//
//   class GameManager : public SceneSingleton<GameManager> { WEX_COMPONENT(GameManager) ... };
//   GameManager::Instance().LoadLevel();
//
// Instance() returns the remembered instance while it is alive. Otherwise, under the type's
// lock, it searches the loaded scene for an active T (inactive objects are not seen) and
// remembers it. When the scene holds none it hands out a bare T that belongs to no scene object:
// such an instance never counts as alive, so every later read searches the scene again and
// prefers a real one as soon as it exists. The bare instance is made once per type and world
// and kept by the world until it ends, so reads before the scene object exists share its state
// and nothing is leaked or left dangling.
//
// A T with a non-public parameterless constructor declares `friend class SceneSingleton<T>;`.
// Nothing survives a scene change: after the scene is unloaded the next read searches anew.
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/scene/world.h"

// The world's keeper of bare scene-singleton instances, one per type.
class UnattachedSingletons : public wex::Service {
public:
    explicit UnattachedSingletons(wex::World&) {}
    template <class T, class Make>
    T& get(Make make) {
        auto& slot = made_[std::type_index(typeid(T))];
        if (!slot) slot = make();
        return static_cast<T&>(*slot);
    }
    template <class T>
    bool has() const {
        return made_.count(std::type_index(typeid(T))) > 0;
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<wex::Component>> made_;
};

template <class T>
class SceneSingleton : public wex::Component {
public:
    static T& Instance() {
        if (T* live = _Instance.get()) return *live;
        std::lock_guard<std::mutex> lock(syslock);
        wex::World& world = wex::World::current();
        T* found = world.findObjectOfType<T>();
        _Instance = found;
        if (found) return *found;
        return world.service<UnattachedSingletons>().template get<T>(
            [] { return std::shared_ptr<wex::Component>(static_cast<wex::Component*>(new T())); });
    }

protected:
    SceneSingleton() = default;

private:
    static inline wex::Ref<T> _Instance;
    static inline std::mutex syslock;
};
