#pragma once
// Reading JSON texts that come from outside (the host's coefficient table and withdraw history,
// server answers). Malformed input is an error result, never a crash or a stray exception.
// Error messages never quote the input: it may carry personal data.
//
//   auto doc = json::parse(text);              // Result<nlohmann::json>
//   auto list = json::read<DynListData>(text); // parse + the type's from_json
//   if (!list) log::warning("coefficient table unreadable: {}", list.error().message);
//
// The field helpers read loosely typed rows the way the host writes them: a number may come as
// a number or as text, a missing member reads as nothing.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/core/error.h"

namespace wex::json {

struct Error {
    std::string message;
};

// Deeper nesting than any of our files or the host's answers has; walking a 200,000-deep array
// recursively would overflow the stack.
inline constexpr int kMaxDepth = 256;
class DepthError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// nlohmann's parse with kMaxDepth enforced (throws DepthError past it, parse_error on bad text).
nlohmann::json parseWithDepthLimit(std::string_view text, bool allowComments = false);

template <class T>
class Result {
public:
    Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: results are returned implicitly
    Result(Error error) : v_(std::in_place_index<1>, std::move(error)) {}  // NOLINT

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value; a GameError carrying the error's message when there is none.
    const T& value() const& {
        if (!ok()) throw GameError(error().message);
        return std::get<0>(v_);
    }
    T&& value() && {
        if (!ok()) throw GameError(error().message);
        return std::get<0>(std::move(v_));
    }
    const T* operator->() const { return &value(); }
    const T& operator*() const { return value(); }
    T valueOr(T fallback) const { return ok() ? std::get<0>(v_) : std::move(fallback); }
    const Error& error() const {
        static const Error kNone{"no error"};
        return ok() ? kNone : std::get<1>(v_);
    }

private:
    std::variant<T, Error> v_;
};

// Parses a whole text; comments and trailing text are errors.
Result<nlohmann::json> parse(std::string_view text);

// Converts a parsed value with T's from_json.
template <class T>
Result<T> convert(const nlohmann::json& value);

template <class T>
Result<T> read(std::string_view text) {
    auto doc = parse(text);
    if (!doc) return doc.error();
    return convert<T>(*doc);
}

// The message for a failed conversion, without any of the value's content.
std::string describe(const std::exception& e);

template <class T>
Result<T> convert(const nlohmann::json& value) {
    try {
        return value.get<T>();
    } catch (const std::exception& e) {
        return Error{describe(e)};
    }
}

// The member `name` of an object; nullptr when `v` is no object or has no such member.
const nlohmann::json* member(const nlohmann::json& v, std::string_view name);
// The member when it is an array; nullptr otherwise.
const nlohmann::json* arrayMember(const nlohmann::json& v, std::string_view name);

// A value as text: a string as it is, a number or bool in its JSON form, null or nothing as "".
std::string textOf(const nlohmann::json* v);
// A number, or a string that reads wholly as a decimal number (spaces around allowed).
std::optional<double> numberOf(const nlohmann::json* v);
// An integer: an integral number (2.0 counts), or a string that reads wholly as one.
std::optional<std::int64_t> integerOf(const nlohmann::json* v);

inline std::string textOf(const nlohmann::json& obj, std::string_view name) { return textOf(member(obj, name)); }
inline std::optional<double> numberOf(const nlohmann::json& obj, std::string_view name) {
    return numberOf(member(obj, name));
}
inline std::optional<std::int64_t> integerOf(const nlohmann::json& obj, std::string_view name) {
    return integerOf(member(obj, name));
}

}  // namespace wex::json
