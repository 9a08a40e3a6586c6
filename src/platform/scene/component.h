#pragma once
// Component: a behaviour or a piece of data attached to a GameObject.
//
// Lifecycle, in this order for every component:
//   Awake      once, when the object is first active in the hierarchy (for a template, after the
//              whole tree exists and before any Start);
//   OnEnable   each time it becomes active and enabled;
//   Start      once, before its first Update (not again when a pooled object is spawned again);
//   Update     every frame while active and enabled, then LateUpdate after the frame's systems;
//   OnDisable  each time it stops being active and enabled;
//   OnDestroy  once, when it is destroyed at the end of the frame.
#include <memory>
#include <string_view>

#include "platform/scene/ref.h"

namespace wex {

class GameObject;
class Transform;
class World;

// Declares the class name a component reports (used by registries that key on class names).
#define WEX_COMPONENT(Name)                                          \
public:                                                              \
    static constexpr std::string_view kTypeName = #Name;             \
    std::string_view typeName() const override { return kTypeName; } \
                                                                     \
private:

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual std::string_view typeName() const = 0;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Active in the hierarchy and enabled.
    bool isActiveAndEnabled() const;
    // Not destroyed; the handle test.
    bool alive() const;

    template <class T>
    T* GetComponent() const;

    // The number of this component's concrete class (see type_slot.h); -1 until it is attached.
    int typeSlot() const { return typeSlot_; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Components that never update (data, colliders, renderers) say so to stay off the frame list.
    virtual bool wantsUpdate() const { return true; }

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    int typeSlot_ = -1;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    bool inUpdateList_ = false;
    bool pendingStart_ = false;
};

}  // namespace wex
