#pragma once
// EnumExtension::GetEnumLength<E>(): the number of named values of an enumeration.
//
// C++ has no enum reflection, so each candidate value from kMinProbe to kMaxProbe is checked at
// compile time: the compiler spells a template argument that names an enumerator as its name
// and any other value as a cast "(E)n". The game's enumerations lie well inside the range.
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>

namespace enum_extension_detail {

// Signed enumerations are probed from -128, unsigned ones from 0 (a negative probe would wrap
// onto a value probed again), up to 255 or the underlying type's largest value.
template <class E>
inline constexpr int kMinProbe = std::is_signed_v<std::underlying_type_t<E>> ? -128 : 0;
template <class E>
inline constexpr int kMaxProbe =
    std::numeric_limits<std::underlying_type_t<E>>::max() < 255 ? int(std::numeric_limits<std::underlying_type_t<E>>::max()) : 255;

template <auto V>
constexpr bool isNamed() {
#if defined(__clang__) || defined(__GNUC__)
    std::string_view f = __PRETTY_FUNCTION__;
    std::size_t eq = f.rfind("V = ");
    if (eq == std::string_view::npos) return false;
    char first = f[eq + 4];
    // "(E)7" or a bare number "7" for an unnamed value, an identifier for a named one.
    return first != '(' && !(first >= '0' && first <= '9') && first != '-';
#else
#error "EnumExtension needs GCC or Clang"
#endif
}

template <class E, int... I>
constexpr int countNamed(std::integer_sequence<int, I...>) {
    return (0 + ... + (isNamed<static_cast<E>(I + kMinProbe<E>)>() ? 1 : 0));
}

}  // namespace enum_extension_detail

class EnumExtension {
public:
    template <class E>
        requires std::is_enum_v<E>
    static constexpr int GetEnumLength() {
        using namespace enum_extension_detail;
        return countNamed<E>(std::make_integer_sequence<int, kMaxProbe<E> - kMinProbe<E> + 1>{});
    }
    template <class E>
        requires std::is_enum_v<E>
    static constexpr int GetEnumLength(E) {
        return GetEnumLength<E>();
    }
};
