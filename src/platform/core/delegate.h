#pragma once
// Delegates with identity, and plain events built on them.
//
// A Delegate is a callback that knows who it is: its target object together with its method
// (or a free function, or an explicit key). Two delegates made separately from the same method
// of the same object are equal, so "remove the listener I added" works without keeping the
// original delegate, and adding the same listener twice can be refused.
//
// Targets and lifetime:
// - a scene component (anything derived from wex::Component) is held through a Ref: once the
//   component is destroyed the delegate is dead and invoking it does nothing;
// - an object owned by a shared_ptr is held weakly, with the same effect;
// - any other object is held by address and must outlive its registrations (the plain
//   singletons, which live for the whole run);
// - a free function or a keyed callable never dies.
//
// Event<Args...> calls its live listeners in the order they were added. A dispatch works on a
// snapshot: listeners added during it are first called by the next dispatch, and a listener
// removed during it (by itself or another listener) is not called afterwards. An exception
// from a listener ends the dispatch and reaches the caller; the list stays intact.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace wex {

// Who a delegate is: target address, method bytes and method type. Comparable after the target
// is gone.
struct DelegateId {
    const void* target = nullptr;
    std::array<unsigned char, 32> method{};
    const std::type_info* methodType = nullptr;

    bool operator==(const DelegateId& o) const {
        bool sameType = methodType == o.methodType || (methodType && o.methodType && *methodType == *o.methodType);
        return target == o.target && sameType && method == o.method;
    }

    template <class M>
    static DelegateId of(const void* target, M method) {
        static_assert(sizeof(M) <= sizeof(std::array<unsigned char, 32>));
        DelegateId id;
        id.target = target;
        std::memcpy(id.method.data(), &method, sizeof(M));
        id.methodType = &typeid(M);
        return id;
    }
};

template <class... Args>
class Delegate {
public:
    Delegate() = default;

    // A method of an object (see the header comment for how the target is held). The method may
    // be inherited: Delegate(panel, &UIBase::Refresh) and Delegate(panel, &Panel::Refresh) agree
    // when Panel does not override it.
    template <class T, class C, class R, class... P>
    Delegate(T* target, R (C::*method)(P...)) : id_(DelegateId::of(identityOf(target), method)) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the target's class");
        bindMember(target, method);
    }
    template <class T, class C, class R, class... P>
    Delegate(T* target, R (C::*method)(P...) const) : id_(DelegateId::of(identityOf(target), method)) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the target's class");
        bindMember(target, method);
    }
    template <class T, class C, class R, class... P>
    Delegate(const Ref<T>& target, R (C::*method)(P...)) : Delegate(target.get(), method) {}
    template <class T, class C, class R, class... P>
    Delegate(const std::shared_ptr<T>& target, R (C::*method)(P...))
        : id_(DelegateId::of(identityOf(target.get()), method)) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the target's class");
        std::weak_ptr<T> weak = target;
        alive_ = [weak] { return !weak.expired(); };
        call_ = [weak, method](Args... a) {
            if (auto s = weak.lock()) ((*s).*method)(std::forward<Args>(a)...);
        };
    }

    // A free function; its address is its identity.
    template <class R, class... P>
    Delegate(R (*fn)(P...)) : id_(DelegateId::of(nullptr, fn)) {  // NOLINT(google-explicit-constructor)
        call_ = [fn](Args... a) { fn(std::forward<Args>(a)...); };
    }

    // Any callable under an explicit key: equal keys make equal delegates.
    template <class F>
    static Delegate keyed(const void* key, F&& fn) {
        Delegate d;
        d.id_ = DelegateId::of(key, 0);
        d.call_ = std::function<void(Args...)>(std::forward<F>(fn));
        return d;
    }
    // A callable that belongs to a scene component: it dies with the component, and the
    // component with `slot` is its identity (one component may own several such callables).
    template <class F>
    static Delegate owned(Component* owner, int slot, F&& fn) {
        Delegate d;
        d.id_ = DelegateId::of(identityOf(owner), slot);
        Ref<Component> ref(owner);
        d.alive_ = [ref] { return ref.alive(); };
        d.call_ = std::function<void(Args...)>(std::forward<F>(fn));
        return d;
    }

    explicit operator bool() const { return static_cast<bool>(call_); }
    // False once the target has been destroyed.
    bool alive() const { return call_ && (!alive_ || alive_()); }
    const DelegateId& id() const { return id_; }
    bool operator==(const Delegate& o) const { return id_ == o.id_; }

    // Calls the target when it is still alive; nothing otherwise.
    void operator()(Args... args) const {
        if (alive()) call_(std::forward<Args>(args)...);
    }

private:
    // The most-derived address, so a target seen through different bases is one target.
    template <class T>
    static const void* identityOf(T* p) {
        if constexpr (std::is_polymorphic_v<T>) return p ? dynamic_cast<const void*>(p) : nullptr;
        else return p;
    }

    template <class T, class M>
    void bindMember(T* target, M method) {
        if constexpr (std::is_base_of_v<Component, T>) {
            Ref<T> ref(target);
            alive_ = [ref] { return ref.alive(); };
            call_ = [ref, method](Args... a) {
                if (T* t = ref.get()) (t->*method)(std::forward<Args>(a)...);
            };
        } else {
            call_ = [target, method](Args... a) { (target->*method)(std::forward<Args>(a)...); };
        }
    }

    DelegateId id_;
    std::function<bool()> alive_;
    std::function<void(Args...)> call_;
};

template <class... Args>
class Event {
public:
    using Listener = Delegate<Args...>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { clear(); }

    // Adds the listener unless an equal one is registered; returns whether it was added.
    bool add(Listener listener) {
        if (!listener) return false;
        prune();
        if (contains(listener)) return false;
        entries_.push_back(std::make_shared<Entry>(Entry{std::move(listener), false}));
        return true;
    }
    // Removes the first equal listener; returns whether one was registered.
    bool remove(const Listener& listener) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->listener == listener) {
                (*it)->removed = true;
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }
    bool contains(const Listener& listener) const {
        for (auto& e : entries_)
            if (e->listener == listener) return true;
        return false;
    }
    void clear() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }
    // Registered listeners, the dead ones included until the next add or dispatch.
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    Event& operator+=(Listener l) { return add(std::move(l)), *this; }
    Event& operator-=(const Listener& l) { return remove(l), *this; }

    // Calls every live listener in order. Safe if listeners change the list or destroy the event.
    void invoke(Args... args) {
        prune();
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (!e->removed) e->listener(args...);
    }
    void operator()(Args... args) { invoke(args...); }

private:
    struct Entry {
        Listener listener;
        bool removed;
    };
    void prune() {
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) {
            if (e->listener.alive()) return false;
            e->removed = true;
            return true;
        });
    }
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace wex
