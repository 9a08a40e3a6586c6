#pragma once
// GameObject: a named node of the scene tree with a Transform and an ordered list of components.
// Objects are created through the World (or GameObject::create) and destroyed with destroy(),
// which takes effect at the end of the frame. Keep them across frames only through Ref<>.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/error.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_slot.h"

namespace wex {

class World;

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    // Creates an object under `parent` (a root of the active scene when null) in the current world.
    // A UI object gets a RectTransform.
    static GameObject* create(std::string name, GameObject* parent = nullptr, bool rect = false);

    // Only the world makes objects; the key lets it make each one in a single allocation with its
    // shared count (std::make_shared needs a public constructor).
    class MakeKey {
        friend class World;
        MakeKey() = default;
    };
    GameObject(MakeKey, World& world, std::string name, bool rect);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    int layer() const { return layer_; }
    // A new layer counts as a move, so that the physics sync refilters the object's colliders.
    void setLayer(int l) {
        if (l == layer_) return;
        layer_ = l;
        transform_->noteMoved();
    }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    bool alive() const { return !destroyed_; }
    bool destroyQueued() const { return destroyQueued_; }
    World& world() const { return *world_; }

    // Raised each time a pool takes the object back; pinned handles compare against it.
    std::uint32_t spawnGeneration() const { return spawnGeneration_; }
    void bumpSpawnGeneration() { ++spawnGeneration_; }

    Transform& transform() const { return *transform_; }
    RectTransform* rectTransform() const { return rectTransform_; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    void setParent(GameObject* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // Room for n children, for a builder that knows how many it will add.
    void reserveChildren(size_t n) { children_.reserve(n); }
    GameObject* child(int index) const;
    GameObject* findChild(std::string_view name) const;  // direct child, inactive included
    GameObject* find(std::string_view slashPath) const;  // descendant by path, inactive included
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    bool isDescendantOf(const GameObject* ancestor) const;
    // Path from the root, for messages: "Root/Child/Leaf".
    std::string path() const;

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = detail::componentAs<T>(c.get())) return t;
        return nullptr;
    }
    // The component, or a GameError naming the object and the type.
    template <class T>
    T& RequireComponent() const {
        if (auto* t = GetComponent<T>()) return *t;
        throw GameError("no component " + std::string(T::kTypeName) + " on " + path());
    }
    template <class T>
    T& GetOrAddComponent() {
        if (auto* t = GetComponent<T>()) return *t;
        return AddComponent<T>();
    }
    // This object and its descendants, depth first in child order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Component;

    void attach(std::shared_ptr<Component> c);
    void refreshActiveInHierarchy(bool parentActive);
    void deliverActivation(bool nowActive);
    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = detail::componentAs<T>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->collect<T>(out, includeInactive);
    }

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    std::uint32_t spawnGeneration_ = 1;
    int sceneId_ = 0;  // for roots: the scene that owns them
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    RectTransform* rectTransform_ = nullptr;  // the transform, when it is a RectTransform
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

// Queues the object (with its subtree) or the component for destruction at the end of the frame.
void destroy(GameObject* go);
void destroy(Component* c);

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace wex
