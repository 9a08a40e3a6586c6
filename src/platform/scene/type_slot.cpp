#include "platform/scene/type_slot.h"

#include <typeindex>
#include <unordered_map>

namespace wex::detail {

int typeSlotOf(const std::type_info& type) {
    static std::unordered_map<std::type_index, int> slots;
    auto [it, added] = slots.try_emplace(std::type_index(type), static_cast<int>(slots.size()));
    return it->second;
}

}  // namespace wex::detail
