#include "bridge/dyn_table.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "foundation/core/xdebug.h"
#include "platform/core/parse.h"
#include "platform/json/json_reader.h"

namespace {

// A band bound: a text that is no number reads as 0; a number beyond the float range, NaN or
// an infinity makes the row unusable.
std::optional<float> bound(std::string_view text) {
    float v = 0;
    if (!wex::tryParseFloat(text, v)) {
        double big = 0;
        if (wex::tryParseDouble(text, big)) return std::nullopt;  // a number, but too large
        return 0.0f;
    }
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<float> asFloat(double v) {
    if (!std::isfinite(v) || std::fabs(v) > 3.0e38) return std::nullopt;
    return static_cast<float>(v);
}

// The band's copied bounds (never used): missing or no number reads 0; beyond the float range
// makes the row unusable.
std::optional<float> copiedNumber(const nlohmann::json& row, std::string_view name) {
    auto v = wex::json::numberOf(row, name);
    return v ? asFloat(*v) : std::optional<float>(0.0f);
}

// The coefficient: missing or null reads 0, as a missing number of a row does; a value that is
// no finite number (NaN, an infinity, beyond the float range, a text that is no number) or a
// negative one, which would take rewards away, makes the row unusable. Any other value is the
// host's rule and is used as given.
std::optional<float> coefficient(const nlohmann::json& row) {
    const nlohmann::json* field = wex::json::member(row, "coefficientValue");
    if (!field || field->is_null()) return 0.0f;
    auto v = wex::json::numberOf(field);
    auto f = v ? asFloat(*v) : std::nullopt;
    if (!f || *f < 0) return std::nullopt;
    return f;
}

std::optional<DynUseData> band(const nlohmann::json& row) {
    auto type = wex::json::integerOf(row, "coefficientType");
    if (!type || *type < 1 || *type > 3) return std::nullopt;
    std::string interval = wex::json::textOf(row, "ecpmInterval");
    auto comma = interval.find(',');
    if (comma == std::string::npos) return std::nullopt;
    std::string_view rest = std::string_view(interval).substr(comma + 1);
    auto mn = bound(std::string_view(interval).substr(0, comma));
    auto mx = bound(rest.substr(0, rest.find(',')));
    auto value = coefficient(row);
    auto maxV = copiedNumber(row, "maxValue");
    auto minV = copiedNumber(row, "minValue");
    if (!mn || !mx || !value || !maxV || !minV) return std::nullopt;
    return DynUseData(static_cast<int>(*type), *mn, *mx, *value, *maxV, *minV);
}

}  // namespace

int DynTable::add(std::string_view reply) {
    std::string wrapped = "{ \"datas\": ";
    wrapped.append(reply);
    wrapped.append("}");
    auto doc = wex::json::parse(wrapped);
    const nlohmann::json* rows = doc ? wex::json::arrayMember(*doc, "datas") : nullptr;
    if (!rows) {
        XDebug::LogWarning("dyn动态系数表无法读取");
        return 0;
    }
    int taken = 0, skipped = 0;
    for (const auto& row : *rows) {
        auto b = row.is_object() ? band(row) : std::nullopt;
        if (!b) {
            ++skipped;
            continue;
        }
        dynDic_[static_cast<RewDynType>(b->coefficientType)].push_back(*b);
        ++taken;
    }
    if (skipped > 0) XDebug::LogWarning("dyn动态系数: skipped rows " + std::to_string(skipped));
    for (auto& [kind, list] : dynDic_)
        std::stable_sort(list.begin(), list.end(), [](const DynUseData& a, const DynUseData& b) { return a.min > b.min; });
    return taken;
}

const DynUseData* DynTable::choose(RewDynType kind, float ecpm) const {
    auto it = dynDic_.find(kind);
    if (it == dynDic_.end()) return nullptr;
    for (const auto& b : it->second)
        if (b.min < ecpm) return &b;
    return nullptr;
}

float DynTable::rate(RewDynType kind, float ecpm) const {
    const DynUseData* b = choose(kind, ecpm);
    return b ? b->coefficientValue : 1.0f;
}
