/*
 * Parses JSON text under a depth limit and reads loosely typed fields from the result. parse()
 * turns every standard exception into an Error worded by describe(), while parseWithDepthLimit()
 * lets them through. The field readers take a pointer that may be null, so the result of member()
 * can be passed straight on.
 */
#include "platform/json/json_reader.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace wex::json {
namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Reads all of the trimmed text as one T, or nothing: "12" gives 12, while "12abc" and
// out-of-range values give nullopt. from_chars accepts no leading plus sign, so one is removed
// first.
template <class T>
std::optional<T> wholeNumber(std::string_view s) {
    s = trimmed(s);
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    T out{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return out;
}

}  // namespace

nlohmann::json parseWithDepthLimit(std::string_view text, bool allowComments) {
    nlohmann::json::parser_callback_t limit = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        // The outermost bracket opens at depth 0, so one opened inside 256 others throws.
        // Returning false would not do: the parser would drop the value and carry on.
        if (depth >= kMaxDepth) throw DepthError(fmt::format("JSON nested deeper than {} levels", kMaxDepth));
        return true;
    };
    return nlohmann::json::parse(text.begin(), text.end(), limit, true, allowComments);
}

Result<nlohmann::json> parse(std::string_view text) {
    try {
        return parseWithDepthLimit(text, false);
    } catch (const std::exception& e) {
        return Error{describe(e)};
    }
}

std::string describe(const std::exception& e) {
    if (dynamic_cast<const DepthError*>(&e)) return e.what();
    // Parse messages quote the text around the fault, so only the position is kept.
    if (const auto* pe = dynamic_cast<const nlohmann::json::parse_error*>(&e)) {
        if (pe->id == 101) return fmt::format("malformed JSON at byte {}", pe->byte);
        return fmt::format("malformed JSON (error {})", pe->id);
    }
    if (const auto* je = dynamic_cast<const nlohmann::json::exception*>(&e))
        return fmt::format("unexpected JSON content (error {}): {}", je->id, je->what());
    return "unexpected JSON content";
}

// The returned pointer refers into v, so it holds only while v lives and is not changed.
const nlohmann::json* member(const nlohmann::json& v, std::string_view name) {
    if (!v.is_object()) return nullptr;
    auto it = v.find(name);
    return it == v.end() ? nullptr : &*it;
}

const nlohmann::json* arrayMember(const nlohmann::json& v, std::string_view name) {
    const auto* m = member(v, name);
    return m && m->is_array() ? m : nullptr;
}

std::string textOf(const nlohmann::json* v) {
    if (!v || v->is_null()) return {};
    if (v->is_string()) return v->get<std::string>();
    // Compact form, so 2.0 reads as "2.0". The replace handler substitutes invalid UTF-8 inside
    // arrays and objects, where the default would throw.
    return v->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<double> numberOf(const nlohmann::json* v) {
    if (!v) return std::nullopt;
    if (v->is_number()) return v->get<double>();
    if (v->is_string()) {
        auto d = wholeNumber<double>(v->get_ref<const std::string&>());
        // from_chars also accepts "inf" and "nan", which must not pass as numbers.
        if (d && std::isfinite(*d)) return d;
    }
    return std::nullopt;
}

std::optional<std::int64_t> integerOf(const nlohmann::json* v) {
    if (!v) return std::nullopt;
    if (v->is_number_integer()) {
        // An unsigned value above INT64_MAX would turn negative in the conversion below.
        if (v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
            return std::nullopt;
        return v->get<std::int64_t>();
    }
    if (v->is_number_float()) {
        double d = v->get<double>();
        // The bound lies just under 2^63 (about 9.223e18), so the cast cannot overflow. 2.0 gives
        // 2 and 2.5 gives nothing.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.2e18) return static_cast<std::int64_t>(d);
        return std::nullopt;
    }
    // Stricter than the float case above: the text "2.0" gives nothing, because integer parsing
    // stops at the point.
    if (v->is_string()) return wholeNumber<std::int64_t>(v->get_ref<const std::string&>());
    return std::nullopt;
}

}  // namespace wex::json
