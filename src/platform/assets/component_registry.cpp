/*
 * Holds the component types in one flat list, searched front to back by name or by type, and runs
 * an entry's reader over the fields of a template component.
 */
#include "platform/assets/component_registry.h"

#include <algorithm>
#include <memory>

namespace wex {

namespace {
// A function-local static is built on first use, so types can be registered during static
// initialisation.
std::vector<ComponentRegistry::Entry>& entries() {
    static std::vector<ComponentRegistry::Entry> all;
    return all;
}
}  // namespace

// A new name may move the list's storage, so pointers from find should not be kept across a
// registration.
void ComponentRegistry::addEntry(Entry e) {
    auto& all = entries();
    auto it = std::find_if(all.begin(), all.end(), [&](const Entry& x) { return x.name == e.name; });
    if (it != all.end())
        *it = std::move(e);
    else
        all.push_back(std::move(e));
}

const ComponentRegistry::Entry* ComponentRegistry::find(std::string_view name) {
    for (auto& e : entries())
        if (e.name == name) return &e;
    return nullptr;
}

// A type registered under two names is found under the earlier one.
const ComponentRegistry::Entry* ComponentRegistry::findByType(std::type_index type) {
    for (auto& e : entries())
        if (e.type == type) return &e;
    return nullptr;
}

void ComponentRegistry::remove(std::string_view name) {
    std::erase_if(entries(), [&](const Entry& e) { return e.name == name; });
}

void ComponentRegistry::readInto(const Template& t, const TemplateNode& node, const TemplateComponent& c,
                                 const Entry& e, Component& target, RefLinker* linker) {
    const FieldSite site{t.path(), node.path, c.type};
    FieldReader reader(c.fields, site, linker);
    if (e.read) e.read(target, reader);
    // This runs even when the entry has no reader, so such a component must come without fields.
    reader.checkAllRead();
}

}  // namespace wex
