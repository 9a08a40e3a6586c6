#pragma once
// ActiveExtension: run a callback only when one is set, so optional actions need no null test.
#include <functional>
#include <type_traits>

struct ActiveExtension {
    static void Run(const std::function<void()>& action) {
        if (action) action();
    }
    template <class T>
    static void Run(const std::function<void(T)>& action, std::type_identity_t<T> mt) {
        if (action) action(std::forward<std::type_identity_t<T>>(mt));
    }
    static void Run(const std::function<void(int, int)>& action, int i1, int i2) {
        if (action) action(i1, i2);
    }
};
