#pragma once
// Lifeline: "is the thing this callback belongs to still there?"
//
// Timers, subscriptions and routines outlive levels, so each may carry a lifeline; once it reads
// dead the callback is skipped and dropped instead of touching a destroyed object. A lifeline is
// taken implicitly from a Ref<> or a raw pointer to a GameObject or Component (the handle is kept,
// never the pointer), or from any alive-test. The default lifeline never dies.
//
// A lifeline taken from an object belongs to that object's current spawn: it also dies when a
// pooled object goes back to its pool, so work tied to one use of a pooled piece never acts on its
// next use. (A handle already pinned to an earlier spawn keeps that spawn.)
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/scene/game_object.h"

namespace wex {

class Lifeline {
public:
    Lifeline() = default;

    template <class T>
    requires std::is_base_of_v<Component, T> || std::is_base_of_v<GameObject, T> Lifeline(
        const Ref<T>& ref) {  // NOLINT(google-explicit-constructor)
        if constexpr (std::is_base_of_v<Component, T>)
            owner_ = pinnedNow<Component>(ref);
        else
            owner_ = pinnedNow<GameObject>(ref);
    }

    template <class T>
    requires std::is_base_of_v<Component, T> || std::is_base_of_v<GameObject, T> Lifeline(T* object)
        : Lifeline(Ref<T>(object)) {}  // NOLINT(google-explicit-constructor)

    // Any alive-test, e.g. [&level] { return level.running(); }.
    template <class F>
    requires std::is_invocable_r_v<bool, F&> &&(!std::is_pointer_v<std::decay_t<F>>)static Lifeline
        when(F&& aliveTest) {
        Lifeline l;
        l.owner_ = std::function<bool()>(std::forward<F>(aliveTest));
        return l;
    }

    bool alive() const {
        return std::visit(
            [](const auto& o) -> bool {
                using O = std::decay_t<decltype(o)>;
                if constexpr (std::is_same_v<O, std::monostate>)
                    return true;
                else if constexpr (std::is_same_v<O, std::function<bool()>>)
                    return o && o();
                else
                    return o.alive();
            },
            owner_);
    }
    // True when the lifeline can die (it was given an owner).
    bool bound() const { return !std::holds_alternative<std::monostate>(owner_); }

private:
    template <class Base, class T>
    static Ref<Base> pinnedNow(const Ref<T>& ref) {
        if (ref.pinnedGeneration() != 0) return Ref<Base>(ref);
        return Ref<Base>::pinned(ref.get());
    }

    std::variant<std::monostate, Ref<GameObject>, Ref<Component>, std::function<bool()>> owner_;
};

}  // namespace wex
