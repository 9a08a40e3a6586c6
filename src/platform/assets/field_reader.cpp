/*
 * Turns the JSON fields of a template component into typed values, and throws a GameError that
 * names the template, object, component and field when a value does not fit. Keys are looked up
 * through take, which remembers each value it hands out, so that checkAllRead can afterwards
 * reject a key nobody asked for. A nested struct gets a reader of its own, chained by field name
 * so that messages show the full path. References wait in a RefLinker until resolve binds them in
 * one pass. Struct readers and enumeration names sit in process-wide maps keyed by type.
 */
#include "platform/assets/field_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace wex {

using nlohmann::json;

namespace {

// Built on first use, so the registering functions can be called during static initialisation.
std::unordered_map<std::type_index, detail::StructReadFn>& structReaders() {
    static std::unordered_map<std::type_index, detail::StructReadFn> m;
    return m;
}
std::unordered_map<std::type_index, detail::EnumNames>& enumNames() {
    static std::unordered_map<std::type_index, detail::EnumNames> m;
    return m;
}

// A short picture of a value for messages; long values are cut.
std::string shortDump(const json& v) {
    std::string s = v.dump();
    // 37 characters and three dots keep a cut value at 40.
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

// A component's fields are a handful and most keys a reader asks for are absent: walking them
// comparing lengths first costs less than the map's search, which compares text at every step.
const json* findField(const json::object_t& fields, std::string_view key) {
    if (fields.size() > 12) {
        auto it = fields.find(key);
        return it == fields.end() ? nullptr : &it->second;
    }
    for (auto& [name, value] : fields)
        if (name.size() == key.size() && std::string_view(name) == key) return &value;
    return nullptr;
}

// Gives 0 to 15, or -1 for a character that is no hex digit.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

namespace detail {
void addStructReader(std::type_index type, StructReadFn fn) { structReaders()[type] = std::move(fn); }
// The pointer stays good while other types are registered, since an unordered_map does not move
// its elements when it grows.
const StructReadFn* findStructReader(std::type_index type) {
    auto it = structReaders().find(type);
    return it == structReaders().end() ? nullptr : &it->second;
}
void addEnumNames(std::type_index type, EnumNames names) { enumNames()[type] = std::move(names); }
const EnumNames* findEnumNames(std::type_index type) {
    auto it = enumNames().find(type);
    return it == enumNames().end() ? nullptr : &it->second;
}
}  // namespace detail

std::string FieldSite::describe(std::string_view field) const {
    return fmt::format("{}.json: object \"{}\", component {}, field \"{}\"", templatePath, object, component, field);
}

// Builds the path from the outermost name inward: key "rows", then index 2, then key "batch" gives
// "rows[2].batch". An index of -1 marks a name that is a key.
std::string FieldName::str() const {
    std::string s = parent_ ? parent_->str() : std::string();
    if (index_ != static_cast<size_t>(-1)) {
        s += '[';
        s += std::to_string(index_);
        s += ']';
    } else {
        if (parent_) s += '.';
        s += key_;
    }
    return s;
}

// Finds each target by its path and binds it; an empty string from bind means success. The first
// failure throws and leaves the whole list pending, with the references before it already bound.
void RefLinker::resolve(const Finder& find) {
    for (auto& p : pending_) {
        GameObject* go = find(p.path);
        if (!go)
            throw GameError(fmt::format("{}: unresolved reference \"{}\": no such object", p.site.describe(p.field), p.path));
        std::string err = p.bind(*go);
        if (!err.empty())
            throw GameError(fmt::format("{}: unresolved reference \"{}\": {}", p.site.describe(p.field), p.path, err));
    }
    pending_.clear();
}

// Only pointers are kept, so the JSON, the site and the base name must outlive the reader.
FieldReader::FieldReader(const json& fields, const FieldSite& site, RefLinker* linker, const FieldName* base)
    : fields_(&fields), site_(&site), linker_(linker), base_(base) {}

bool FieldReader::has(std::string_view key) const { return fields_->is_object() && fields_->contains(key); }

// Values are recognised by address, not by key. readCount_ runs on past the inline array, hence
// the min before searching it; later values are in readMore_.
bool FieldReader::wasRead(const json* value) const {
    const size_t inPlace = std::min(readCount_, kInlineRead);
    if (std::find(readInline_, readInline_ + inPlace, value) != readInline_ + inPlace) return true;
    return std::find(readMore_.begin(), readMore_.end(), value) != readMore_.end();
}

// Null means the key is absent or the fields are not a JSON object. A value found is marked as
// read whatever the caller does with it.
const json* FieldReader::take(std::string_view key) const {
    if (!fields_->is_object()) return nullptr;
    const json* value = findField(fields_->get_ref<const json::object_t&>(), key);
    if (!value) return nullptr;
    // A key read twice must count once. With the fields a and b, two counts for a would match the
    // size of 2, and checkAllRead would miss that b was not read.
    if (!wasRead(value)) {
        if (readCount_ < kInlineRead)
            readInline_[readCount_] = value;
        else
            readMore_.push_back(value);
        ++readCount_;
    }
    return value;
}

void FieldReader::fail(std::string_view key, std::string_view what) const { failAt(FieldName(base_, key), what); }

void FieldReader::failAt(const FieldName& field, std::string_view what) const {
    throw GameError(fmt::format("{}: {}", site_->describe(field.str()), what));
}

void FieldReader::typeError(const FieldName& field, std::string_view expected, const json& v) const {
    failAt(field, fmt::format("expected {}, got {}", expected, shortDump(v)));
}

void FieldReader::checkAllRead() const {
    // Equal counts mean every field was read, which spares the search in the usual case.
    if (!fields_->is_object() || readCount_ == fields_->size()) return;
    // The iterator refers to the value stored in the object, so its address is the one take
    // recorded.
    for (auto it = fields_->begin(); it != fields_->end(); ++it)
        if (!wasRead(&*it)) failAt(FieldName(base_, it.key()), "unknown field (the component does not read it)");
}

// Accepts any JSON number with a whole value, so 3.0 reads as 3 while 3.5 is a type error. Both
// bounds are inclusive.
long long FieldReader::integerOf(const json& v, const FieldName& field, long long lo, long long hi) const {
    long long n = 0;
    if (v.is_number_integer() && !v.is_number_unsigned()) {
        n = v.get<long long>();
    } else if (v.is_number_unsigned()) {
        auto u = v.get<unsigned long long>();
        // Compared while still unsigned: a value above the signed range would turn negative in the
        // cast below and could pass the final check.
        if (u > static_cast<unsigned long long>(hi)) failAt(field, fmt::format("{} is out of range", u));
        n = static_cast<long long>(u);
    } else if (v.is_number_float()) {
        double d = v.get<double>();
        // Infinity equals its own truncation, so it needs the separate finite test.
        if (std::trunc(d) != d || !std::isfinite(d)) typeError(field, "a whole number", v);
        if (d < static_cast<double>(lo) || d > static_cast<double>(hi)) failAt(field, fmt::format("{} is out of range", d));
        n = static_cast<long long>(d);
    } else {
        typeError(field, "a whole number", v);
    }
    if (n < lo || n > hi) failAt(field, fmt::format("{} is out of range [{}, {}]", n, lo, hi));
    return n;
}

double FieldReader::numberOf(const json& v, const FieldName& field) const {
    if (!v.is_number()) typeError(field, "a number", v);
    return v.get<double>();
}

Vec2 FieldReader::vec2Of(const json& v, const FieldName& field) const {
    auto num = [&](const json& e) { return static_cast<float>(numberOf(e, field)); };
    if (v.is_array() && v.size() == 2) return {num(v[0]), num(v[1])};
    // The size test turns away an object with extra keys. The unread-field check would not catch
    // them, as it looks at the keys of the reader's own object and not inside a value.
    if (v.is_object() && v.size() == 2 && v.contains("x") && v.contains("y")) return {num(v["x"]), num(v["y"])};
    typeError(field, "[x, y]", v);
}

Vec3 FieldReader::vec3Of(const json& v, const FieldName& field) const {
    auto num = [&](const json& e) { return static_cast<float>(numberOf(e, field)); };
    // Two elements are enough: z is then 0.
    if (v.is_array() && (v.size() == 2 || v.size() == 3)) return {num(v[0]), num(v[1]), v.size() == 3 ? num(v[2]) : 0.0f};
    // The expected size depends on z, so {x, y, w} is refused although it has three keys.
    if (v.is_object() && v.contains("x") && v.contains("y") && v.size() == (v.contains("z") ? 3u : 2u))
        return {num(v["x"]), num(v["y"]), v.contains("z") ? num(v["z"]) : 0.0f};
    typeError(field, "[x, y] or [x, y, z]", v);
}

Color FieldReader::colorOf(const json& v, const FieldName& field) const {
    auto num = [&](const json& e) { return static_cast<float>(numberOf(e, field)); };
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        // Seven characters are a colour without alpha, which stays 1; nine include it. Any other
        // length falls through to the type error.
        if (s.size() == 7 || s.size() == 9) {
            float ch[4] = {1, 1, 1, 1};
            bool ok = s[0] == '#';
            // i steps over pairs of digits after the '#', and i / 2 is the channel. "#ff8000"
            // gives 255, 128 and 0, so about 1, 0.502 and 0.
            for (size_t i = 0; ok && i + 1 < s.size(); i += 2) {
                int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
                ok = hi >= 0 && lo >= 0;
                if (ok) ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) return {ch[0], ch[1], ch[2], ch[3]};
        }
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Array channels are taken as they are, neither divided by 255 nor clamped: [1, 0.5, 0] is
        // the form expected.
        return {num(v[0]), num(v[1]), num(v[2]), v.size() == 4 ? num(v[3]) : 1.0f};
    }
    typeError(field, "a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)])", v);
}

long long FieldReader::enumOf(std::type_index type, const json& v, const FieldName& field) const {
    // A number is passed on without a look at the registered names, so it works for an enumeration
    // that has none and may be a value no name stands for.
    if (v.is_number_integer()) return v.get<long long>();
    const detail::EnumNames* names = detail::findEnumNames(type);
    if (!v.is_string()) typeError(field, "an enumeration name or number", v);
    if (!names) failAt(field, "this enumeration has no names registered; give its number");
    const std::string s = v.get<std::string>();
    for (auto& [name, value] : *names)
        if (name == s) return value;
    std::string known;
    // The message lists the registered names in their order, separated by commas.
    for (auto& n : *names) known += (known.empty() ? "" : ", ") + n.first;
    failAt(field, fmt::format("unknown name \"{}\" (known: {})", s, known));
}

void FieldReader::structOf(std::type_index type, void* out, const json& v, const FieldName& field) const {
    const detail::StructReadFn* fn = detail::findStructReader(type);
    if (!fn) failAt(field, fmt::format("no field reader registered for the type {}", type.name()));
    if (!v.is_object()) typeError(field, "an object", v);
    // The nested reader shares the site and the linker, so messages name the same component and
    // references join the same pending list. `field` becomes the base of its names.
    FieldReader nested(v, *site_, linker_, &field);
    (*fn)(out, nested);
    // The outer reader counts the struct as a single field, so unknown keys inside it have to be
    // caught here.
    nested.checkAllRead();
}

}  // namespace wex
