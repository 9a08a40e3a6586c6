/*
 * Keeps single settings as JSON values in the current record store. The getters read through
 * stored(), which gives nothing for absent or unparsable text, and then check the JSON type. A
 * value of the wrong kind thus yields the caller's default instead of an exception.
 */
#include "foundation/core/prefs_extension.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/storage/record_store.h"

namespace {

std::optional<nlohmann::json> stored(std::string_view key) {
    auto text = wex::RecordStore::current().LoadText(key);
    if (!text) return std::nullopt;
    // The false argument turns parse exceptions off; bad text comes back as a discarded value,
    // tested next.
    auto value = nlohmann::json::parse(*text, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

void store(std::string_view key, const nlohmann::json& value) { wex::RecordStore::current().Save(key, value); }

}  // namespace

int PrefsExtension::GetPrefsInt(std::string_view key, int defaultValue) {
    auto v = stored(key);
    // Only a JSON integer passes, so a setting stored as 2.5 gives the default and is not
    // truncated.
    return v && v->is_number_integer() ? v->get<int>() : defaultValue;
}
void PrefsExtension::SetPrefsInt(std::string_view key, int value) { store(key, value); }

float PrefsExtension::GetPrefsFloat(std::string_view key, float defaultValue) {
    auto v = stored(key);
    // Integers are accepted too, so a stored 3 reads as 3.0.
    return v && v->is_number() ? v->get<float>() : defaultValue;
}
void PrefsExtension::SetPrefsFloat(std::string_view key, float value) { store(key, value); }

std::string PrefsExtension::GetPrefsString(std::string_view key, std::string_view defaultValue) {
    auto v = stored(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(defaultValue);
}
void PrefsExtension::SetPrefsString(std::string_view key, std::string_view value) {
    store(key, std::string(value));
}

bool PrefsExtension::HasKey(std::string_view key) { return wex::RecordStore::current().Has(key); }
void PrefsExtension::DelateKey(std::string_view key) { wex::RecordStore::current().Remove(key); }
