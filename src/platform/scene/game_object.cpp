/*
 * Maintains the object tree and tells components when they become active or inactive. SetActive
 * and setParent both end in refreshActiveInHierarchy, which updates the cached flag from the top
 * down and lets deliverActivation call the hooks; setEnabled does the same for a single component.
 * All these routes share enabledCalled_, which keeps OnEnable and OnDisable paired. Awake, Start
 * and destruction are handed to the World.
 */
#include "platform/scene/game_object.h"

#include <algorithm>

#include "platform/scene/world.h"

namespace wex {

namespace detail {
std::uint32_t spawnGenerationOf(const GameObject& go) { return go.spawnGeneration(); }
std::uint32_t spawnGenerationOf(const Component& c) { return c.gameObject().spawnGeneration(); }
}  // namespace detail

// ---- Component

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
bool Component::alive() const { return !destroyed_ && owner_ && owner_->alive(); }
bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The new flag is kept even when no hook can run yet; deliverActivation reads it later.
    // Testing awoken_ first also avoids touching owner_, which is null until attach.
    if (!awoken_ || destroyed_ || !owner_->activeInHierarchy()) return;
    World& w = owner_->world();
    if (on && !enabledCalled_) {
        // Set before the hook runs, so that an OnEnable which disables its own component still
        // gets the matching OnDisable.
        enabledCalled_ = true;
        guarded("OnEnable", [&] { OnEnable(); });
        w.scheduleStart(this);
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        guarded("OnDisable", [&] { OnDisable(); });
    }
}

// ---- GameObject

GameObject* GameObject::create(std::string name, GameObject* parent, bool rect) {
    World& w = parent ? parent->world() : World::current();
    return w.createObject(std::move(name), parent, rect);
}

GameObject::GameObject(MakeKey, World& world, std::string name, bool /*rect*/) : world_(&world), name_(std::move(name)) {
    // The transform and the one to three components most objects carry, without regrowing the list.
    components_.reserve(4);
}

GameObject::~GameObject() = default;

void GameObject::attach(std::shared_ptr<Component> c) {
    c->owner_ = this;
    // typeid on the dereferenced pointer yields the concrete class, although c is held as a
    // Component.
    c->typeSlot_ = detail::typeSlotOf(typeid(*c));
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (activeInHierarchy_) world_->noteAwake(raw);
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Descendants depend on this object only through this flag, so when it is unchanged the whole
    // subtree can be skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    deliverActivation(now);
    auto children = children_;  // hooks may reorder the children
    // Passes the current flag rather than now, since a hook may have switched this object again.
    // Children that a hook moved elsewhere are left out.
    for (auto& ch : children)
        if (ch->parent_ == this) ch->refreshActiveInHierarchy(activeInHierarchy_);
}

void GameObject::deliverActivation(bool nowActive) {
    // A copy, because a hook may add components and so invalidate iterators into components_.
    auto comps = components_;
    for (auto& c : comps) {
        // If a hook toggled the object, the nested call has already served the newer state, and
        // this outdated pass must stop delivering.
        if (c->destroyed_ || activeInHierarchy_ != nowActive) continue;
        if (nowActive) {
            if (!c->awoken_) {
                world_->noteAwake(c.get());
            } else if (c->enabled_ && !c->enabledCalled_) {
                c->enabledCalled_ = true;
                guarded("OnEnable", [&] { c->OnEnable(); });
                world_->scheduleStart(c.get());
            }
        } else if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            guarded("OnDisable", [&] { c->OnDisable(); });
        }
    }
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (auto& c : children_)
        if (!c->destroyed_ && c->name_ == name) return c.get();
    return nullptr;
}

// Takes the first matching child at each step and never backtracks. Empty parts are skipped, so
// "/A//B" works like "A/B"; a path with no names gives null, not this object.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty()) at = at->findChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at == this ? nullptr : at);
}

int GameObject::siblingIndex() const {
    auto& list = world_->containerOf(const_cast<GameObject*>(this));
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::setSiblingIndex(int index) {
    auto& list = world_->containerOf(this);
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    auto self = *it;
    list.erase(it);
    // Clamped after the erase, so the largest index means last place. In A, B, C, moving A to 1
    // leaves B, C and gives B, A, C.
    size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
}

bool GameObject::isDescendantOf(const GameObject* ancestor) const {
    for (const GameObject* g = parent_; g; g = g->parent_)
        if (g == ancestor) return true;
    return false;
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject* g = parent_; g; g = g->parent_) p = g->name_ + "/" + p;
    return p;
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent == this || (parent && parent->isDescendantOf(this)))
        throw GameError("cannot parent " + path() + " under its own descendant");
    // The world values must be read while the old parent is still in place.
    Vec3 worldPos = transform_->position();
    float worldRot = transform_->rotation();
    Vec3 worldScale = transform_->lossyScale();

    auto& from = world_->containerOf(this);
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
    // This shared pointer keeps the object alive between leaving the old list and joining the new
    // one.
    std::shared_ptr<GameObject> self = it != from.end() ? *it : shared_from_this();
    if (it != from.end()) from.erase(it);
    parent_ = parent;
    transform_->noteMoved();
    if (parent) {
        parent->children_.push_back(self);
    } else {
        sceneId_ = world_->activeSceneId_;
        world_->roots_.push_back(self);
    }
    if (worldPositionStays) {
        transform_->setPosition(worldPos);
        transform_->setRotation(worldRot);
        Vec3 ps = parent ? parent->transform_->lossyScale() : Vec3::one();
        // Local scale is world scale over the parent's: 2 under a parent of 4 gives 0.5. On an
        // axis where the parent's scale is 0, the world value is used as it is.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        transform_->setLocalScale(Vec3{div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    // Comes last so that the hooks see the object in its new place in the tree.
    refreshActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

void destroy(GameObject* go) {
    if (go) go->world().destroy(go);
}
void destroy(Component* c) {
    if (c) c->world().destroy(c);
}

}  // namespace wex
