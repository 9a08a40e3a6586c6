#pragma once
// ComponentRegistry: the component types templates may name, each with a factory and a reader
// of its authored fields. Game code registers its types once at start-up:
//
//   ComponentRegistry::add<Ball>("Ball", [](Ball& b, const FieldReader& f) {
//       f.read("radius", b.radius);
//       f.readRef("sprite", b.sprite);
//   });
//   ComponentRegistry::addStruct<DownRang>([](DownRang& d, const FieldReader& f) { f.read("batch", d.batch); });
//   ComponentRegistry::addEnum<UIType>({{"Normal", UIType::Normal}, {"Fixed", UIType::Fixed}});
//
// Registered structs and enums can then be read anywhere, also as vector elements. Registering a
// name again replaces the earlier entry. The registry is process-wide and meant for the main thread.
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/assets/field_reader.h"
#include "platform/assets/template.h"

namespace wex {

class ComponentRegistry {
public:
    template <class T>
    using Reader = std::function<void(T&, const FieldReader&)>;

    struct Entry {
        std::string name;
        std::type_index type;
        std::function<Component&(GameObject&)> create;
        std::function<void(Component&, const FieldReader&)> read;  // may be empty: no fields
    };

    template <class T>
    static void add(std::string name, Reader<T> reader = {}) {
        static_assert(std::is_base_of_v<Component, T>, "templates create components only");
        Entry e{std::move(name), std::type_index(typeid(T)),
                [](GameObject& go) -> Component& { return go.AddComponent<T>(); }, {}};
        if (reader) e.read = [r = std::move(reader)](Component& c, const FieldReader& f) { r(static_cast<T&>(c), f); };
        addEntry(std::move(e));
    }
    // Registers under the class name the component reports (WEX_COMPONENT).
    template <class T>
    static void add(Reader<T> reader = {}) {
        add<T>(std::string(T::kTypeName), std::move(reader));
    }

    // Registers T unless its name is known already: for the parts that each install the components
    // their templates carry, where a component can be carried by the templates of several parts.
    template <class T>
    static void addIfMissing(Reader<T> reader = {}) {
        if (!has(T::kTypeName)) add<T>(std::move(reader));
    }

    template <class T>
    static void addStruct(Reader<T> reader) {
        detail::addStructReader(std::type_index(typeid(T)),
                                [r = std::move(reader)](void* p, const FieldReader& f) { r(*static_cast<T*>(p), f); });
    }

    template <class E>
    static void addEnum(std::vector<std::pair<std::string, E>> names) {
        static_assert(std::is_enum_v<E>);
        detail::EnumNames out;
        for (auto& [n, v] : names) out.emplace_back(std::move(n), static_cast<long long>(v));
        detail::addEnumNames(std::type_index(typeid(E)), std::move(out));
    }

    static const Entry* find(std::string_view name);
    static const Entry* findByType(std::type_index type);
    static bool has(std::string_view name) { return find(name) != nullptr; }
    static void remove(std::string_view name);

    // Reads the authored fields of `node`'s component of type T into `out` without instantiating
    // the template (references stay empty). Returns false when the node has no such component.
    template <class T>
    static bool readDetached(const Template& t, const TemplateNode& node, T& out) {
        const Entry* e = findByType(std::type_index(typeid(T)));
        if (!e) throw GameError("component type " + typeNameOf<T>() + " is not registered");
        const TemplateComponent* c = node.component(e->name);
        if (!c) return false;
        readInto(t, node, *c, *e, out, nullptr);
        return true;
    }

    // Runs the entry's reader over the component's fields and rejects unknown fields.
    static void readInto(const Template& t, const TemplateNode& node, const TemplateComponent& c, const Entry& e,
                         Component& target, RefLinker* linker);

private:
    static void addEntry(Entry e);
};

}  // namespace wex
