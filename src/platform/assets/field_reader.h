#pragma once
// FieldReader: hands a component's authored field values (the "fields" object of a template
// component) to the component's reader, converting JSON to the field's C++ type.
//
//   f.read("radius", b.radius);          // int, float, bool, std::string, Vec2, Vec3, Color,
//                                        // enums, std::vector<...>, registered structs, Ref<T>
//   f.readRef("sprite", b.sprite);       // the same for a Ref<T>, spelled out
//   f.readEach("rows", [&](size_t i, const FieldReader& row) { ... });   // ad-hoc nested arrays
//
// read() returns false and leaves the value alone when the key is absent. A value of the wrong
// type is a GameError naming the file, the object, the component and the field. Every key a
// reader does not ask for is an error too (see template.h for why).
//
// References are slash paths inside the same instance; they are bound after the whole tree is
// built, so the referenced Ref must stay where it is until the instantiation ends (do not resize
// the container holding it afterwards in the same reader). A detached read (reading a template's
// data without instantiating it) leaves references empty.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/error.h"
#include "platform/core/math.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace wex {

class FieldReader;

// Where fields are being read, for messages. Views into the template being read, which outlives
// every reader of it and the references it defers.
struct FieldSite {
    std::string_view templatePath;  // "Prefabs/UI/GamePanel" (messages name the file: "...GamePanel.json")
    std::string_view object;        // "GamePanel/Top/Coin"
    std::string_view component;     // "Ball"
    std::string describe(std::string_view field) const;
};

// The name of a field as messages give it ("rows[2].count"), kept as a chain of views into the
// readers' frames and put together only when a message needs it: reading a template builds no text.
class FieldName {
public:
    // A member `key` of the object `parent` names (a top-level field when `parent` is null).
    FieldName(const FieldName* parent, std::string_view key) : parent_(parent), key_(key) {}
    // Element `index` of the array `parent` names.
    FieldName(const FieldName& parent, size_t index) : parent_(&parent), index_(index) {}
    std::string str() const;

private:
    const FieldName* parent_ = nullptr;
    std::string_view key_;
    size_t index_ = static_cast<size_t>(-1);
};

template <class T>
std::string typeNameOf() {
    if constexpr (std::is_same_v<T, GameObject>)
        return "GameObject";
    else if constexpr (requires { T::kTypeName; })
        return std::string(T::kTypeName);
    else
        return typeid(T).name();
}

// Collects the references of one instantiation and binds them once every object exists.
class RefLinker {
public:
    // Finds an object of the instance by its slash path, or returns nullptr.
    using Finder = std::function<GameObject*(std::string_view path)>;

    template <class T>
    void defer(std::string path, Ref<T>& out, const FieldSite& site, std::string field) {
        pending_.push_back({std::move(path), site, std::move(field), [&out](GameObject& go) -> std::string {
                                if constexpr (std::is_same_v<T, GameObject>) {
                                    out = Ref<T>(&go);
                                } else {
                                    T* c = go.GetComponent<T>();
                                    if (!c) return "has no " + typeNameOf<T>();
                                    out = Ref<T>(c);
                                }
                                return {};
                            }});
    }
    // Binds every reference; the first one that cannot be bound is a GameError.
    void resolve(const Finder& find);
    size_t pendingCount() const { return pending_.size(); }

private:
    struct Pending {
        std::string path;
        FieldSite site;  // with `field`, where the reference was written, for messages
        std::string field;
        std::function<std::string(GameObject&)> bind;  // returns an error text, empty on success
    };
    std::vector<Pending> pending_;
};

namespace detail {
using StructReadFn = std::function<void(void*, const FieldReader&)>;
void addStructReader(std::type_index type, StructReadFn fn);
const StructReadFn* findStructReader(std::type_index type);
using EnumNames = std::vector<std::pair<std::string, long long>>;
void addEnumNames(std::type_index type, EnumNames names);
const EnumNames* findEnumNames(std::type_index type);

template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {};
}  // namespace detail

class FieldReader {
public:
    // `linker` null makes a detached read: references stay empty. `base` names the object these
    // fields belong to when it is nested in another (null at a component's top level). The site
    // and the base must outlive the reader.
    FieldReader(const nlohmann::json& fields, const FieldSite& site, RefLinker* linker, const FieldName* base = nullptr);

    bool has(std::string_view key) const;

    template <class T>
    bool read(std::string_view key, T& out) const {
        const nlohmann::json* v = take(key);
        if (!v) return false;
        decode(*v, out, FieldName(base_, key));
        return true;
    }
    template <class T>
    bool readRef(std::string_view key, Ref<T>& out) const {
        return read(key, out);
    }
    // A nested object read by hand: fn(const FieldReader&).
    template <class F>
    bool readObject(std::string_view key, F&& fn) const {
        const nlohmann::json* v = take(key);
        if (!v) return false;
        const FieldName field(base_, key);
        if (!v->is_object()) typeError(field, "an object", *v);
        FieldReader nested(*v, *site_, linker_, &field);
        fn(static_cast<const FieldReader&>(nested));
        nested.checkAllRead();
        return true;
    }
    // An array of objects read by hand: fn(size_t index, const FieldReader&).
    template <class F>
    bool readEach(std::string_view key, F&& fn) const {
        const nlohmann::json* v = take(key);
        if (!v) return false;
        const FieldName field(base_, key);
        if (!v->is_array()) typeError(field, "an array", *v);
        for (size_t i = 0; i < v->size(); ++i) {
            const FieldName at(field, i);
            if (!(*v)[i].is_object()) typeError(at, "an object", (*v)[i]);
            FieldReader nested((*v)[i], *site_, linker_, &at);
            fn(i, static_cast<const FieldReader&>(nested));
            nested.checkAllRead();
        }
        return true;
    }
    // The raw JSON of a field (marked as read), or nullptr when absent.
    const nlohmann::json* raw(std::string_view key) const { return take(key); }

    // For a reader's own checks: a GameError naming this field.
    [[noreturn]] void fail(std::string_view key, std::string_view what) const;
    // A GameError for the first key no read asked for.
    void checkAllRead() const;
    bool linksReferences() const { return linker_ != nullptr; }
    const FieldSite& site() const { return *site_; }

private:
    const nlohmann::json* take(std::string_view key) const;
    bool wasRead(const nlohmann::json* value) const;
    [[noreturn]] void failAt(const FieldName& field, std::string_view what) const;
    [[noreturn]] void typeError(const FieldName& field, std::string_view expected, const nlohmann::json& v) const;
    long long integerOf(const nlohmann::json& v, const FieldName& field, long long lo, long long hi) const;
    double numberOf(const nlohmann::json& v, const FieldName& field) const;
    Vec2 vec2Of(const nlohmann::json& v, const FieldName& field) const;
    Vec3 vec3Of(const nlohmann::json& v, const FieldName& field) const;
    Color colorOf(const nlohmann::json& v, const FieldName& field) const;
    long long enumOf(std::type_index type, const nlohmann::json& v, const FieldName& field) const;
    void structOf(std::type_index type, void* out, const nlohmann::json& v, const FieldName& field) const;

    template <class T>
    static constexpr long long minOf() {
        return static_cast<long long>(std::numeric_limits<T>::min());
    }
    template <class T>
    static constexpr long long maxOf() {
        using U = std::uintmax_t;
        return static_cast<long long>(std::min<U>(static_cast<U>(std::numeric_limits<T>::max()),
                                                  static_cast<U>(std::numeric_limits<long long>::max())));
    }

    template <class T>
    void decode(const nlohmann::json& v, T& out, const FieldName& field) const {
        if constexpr (std::is_same_v<T, bool>) {
            if (!v.is_boolean()) typeError(field, "true or false", v);
            out = v.get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            out = static_cast<T>(integerOf(v, field, minOf<T>(), maxOf<T>()));
        } else if constexpr (std::is_floating_point_v<T>) {
            out = static_cast<T>(numberOf(v, field));
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!v.is_string()) typeError(field, "a text", v);
            out = v.get<std::string>();
        } else if constexpr (std::is_same_v<T, Vec2>) {
            out = vec2Of(v, field);
        } else if constexpr (std::is_same_v<T, Vec3>) {
            out = vec3Of(v, field);
        } else if constexpr (std::is_same_v<T, Color>) {
            out = colorOf(v, field);
        } else if constexpr (std::is_enum_v<T>) {
            out = static_cast<T>(enumOf(std::type_index(typeid(T)), v, field));
        } else if constexpr (detail::IsVector<T>::value) {
            if (!v.is_array()) typeError(field, "an array", v);
            using E = typename T::value_type;
            out.clear();
            out.resize(v.size());
            for (size_t i = 0; i < v.size(); ++i) {
                const FieldName at(field, i);
                if constexpr (std::is_same_v<E, bool>) {
                    bool b = false;
                    decode(v[i], b, at);
                    out[i] = b;
                } else {
                    decode(v[i], out[i], at);  // in place: references bind to the element itself
                }
            }
        } else if constexpr (detail::IsRef<T>::value) {
            if (v.is_null()) {
                out.reset();
            } else {
                if (!v.is_string()) typeError(field, "a slash path or null", v);
                if (linker_) linker_->defer(v.get<std::string>(), out, *site_, field.str());
            }
        } else {
            static_assert(std::is_default_constructible_v<T>, "nested field types need a default constructor");
            structOf(std::type_index(typeid(T)), &out, v, field);
        }
    }

    const nlohmann::json* fields_;
    const FieldSite* site_;
    RefLinker* linker_;
    const FieldName* base_;
    // The values a read asked for, to find the keys none did. A component reads a handful of
    // fields, so the first few are kept in place and reading a template allocates nothing here.
    static constexpr size_t kInlineRead = 16;
    mutable const nlohmann::json* readInline_[kInlineRead] = {};
    mutable size_t readCount_ = 0;
    mutable std::vector<const nlohmann::json*> readMore_;
};

}  // namespace wex
