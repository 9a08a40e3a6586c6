#pragma once
// Handles to scene objects and components. Game code keeps scene objects only through these:
// a destroyed object reads as missing, never as a dangling pointer. A raw pointer taken from a
// handle is good until the end of the current frame, when destroyed objects are freed.
//
// A handle may be pinned to the current spawn of a pooled object: once the object goes back to
// its pool (and perhaps comes out again as another piece) the pinned handle reads as missing.
#include <cstdint>
#include <memory>
#include <type_traits>

namespace wex {

class GameObject;
class Component;

namespace detail {
std::uint32_t spawnGenerationOf(const GameObject& go);
std::uint32_t spawnGenerationOf(const Component& c);
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {  // NOLINT(google-explicit-constructor): handles are taken implicitly from pointers
        if (p) ptr_ = std::static_pointer_cast<T>(p->shared_from_this());
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.weak()), gen_(o.pinnedGeneration()) {}  // NOLINT

    // A handle that goes missing when the object is despawned into its pool.
    static Ref pinned(T* p) {
        Ref r(p);
        if (p) r.gen_ = detail::spawnGenerationOf(*p);
        return r;
    }

    // The object, or nullptr when it was destroyed (or, for a pinned handle, despawned).
    T* get() const {
        auto s = ptr_.lock();
        if (!s || !s->alive()) return nullptr;
        if (gen_ != 0 && detail::spawnGenerationOf(*s) != gen_) return nullptr;
        return s.get();
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    bool alive() const { return get() != nullptr; }
    void reset() { ptr_.reset(), gen_ = 0; }

    // Identity comparison, meaningful even after the object is gone.
    bool sameAs(const Ref& o) const { return !ptr_.owner_before(o.ptr_) && !o.ptr_.owner_before(ptr_); }
    bool operator==(const Ref& o) const { return sameAs(o) && gen_ == o.gen_; }
    bool operator==(const T* p) const { return get() == p; }

    const std::weak_ptr<T>& weak() const { return ptr_; }
    std::uint32_t pinnedGeneration() const { return gen_; }

private:
    std::weak_ptr<T> ptr_;
    std::uint32_t gen_ = 0;
};

}  // namespace wex
