#pragma once
// Component type tests without dynamic_cast on the hot paths.
//
// Every concrete component class gets a small number (its type slot) the first time one of its
// objects is attached. "Is this component a T?" is then answered once per (T, class) pair with a
// dynamic_cast and remembered in a table indexed by the slot, so lookups that run every frame
// (GetComponent, the UI's handler search) cost an array read instead of a walk over type
// information with name compares.
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/scene/component.h"

namespace wex::detail {

// The slot of a concrete class (assigned on first use; main thread only, like the scene).
int typeSlotOf(const std::type_info& type);

template <class T>
struct TypeMatches {
    static inline std::vector<std::int8_t> known;  // by slot: 0 not asked yet, 1 a T, -1 not a T
};

template <class T>
bool isA(const Component& c) {
    const int slot = c.typeSlot();
    if (slot < 0) return dynamic_cast<const T*>(&c) != nullptr;
    auto& known = TypeMatches<std::remove_cv_t<T>>::known;
    const auto s = static_cast<std::size_t>(slot);
    if (s < known.size() && known[s] != 0) return known[s] > 0;
    const bool yes = dynamic_cast<const T*>(&c) != nullptr;
    if (known.size() <= s) known.resize(s + 1, 0);
    known[s] = yes ? 1 : -1;
    return yes;
}

// The component as a T, or null. Component classes take a static cast once the slot says yes;
// interfaces beside Component (PointerHandler, ContactListener) need the cross cast, on a match only.
template <class T, class C>
T* componentAs(C* c) {
    if (!c || !isA<T>(*c)) return nullptr;
    if constexpr (std::is_base_of_v<Component, std::remove_cv_t<T>>)
        return static_cast<T*>(c);
    else
        return dynamic_cast<T*>(c);
}

}  // namespace wex::detail
