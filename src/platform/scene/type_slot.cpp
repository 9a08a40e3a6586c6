#include "platform/scene/type_slot.h"

#include <typeindex>
#include <unordered_map>

namespace wex::detail {

int typeSlotOf(const std::type_info& type) {
    // Asked once per attached component. A type's type_info object is almost always one object, so
    // its address finds the slot without hashing the mangled name; the name-keyed table behind it
    // keeps one slot per class when two copies of its type_info exist (one per shared object).
    static std::unordered_map<const std::type_info*, int> byAddress;
    if (auto it = byAddress.find(&type); it != byAddress.end()) return it->second;
    static std::unordered_map<std::type_index, int> slots;
    auto [it, added] = slots.try_emplace(std::type_index(type), static_cast<int>(slots.size()));
    byAddress.emplace(&type, it->second);
    return it->second;
}

}  // namespace wex::detail
