#pragma once
// GameFramework::Utility::Nullable::IsNullable(t): whether the argument is of a nullable value
// type. Only an optional value is; anything else, reference-like or not, is not.
#include <optional>

namespace GameFramework::Utility {

class Nullable {
public:
    template <class T>
    static constexpr bool IsNullable(const T&) {
        return false;
    }
    template <class T>
    static constexpr bool IsNullable(const std::optional<T>&) {
        return true;
    }
};

}  // namespace GameFramework::Utility
