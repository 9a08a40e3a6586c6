#pragma once
// The engine's error model: a lookup that finds nothing, or any other fault of the current action,
// throws GameError. Every dispatch boundary (hooks, timers, tween callbacks, routine steps, input,
// host replies, events) catches it, logs it and goes on with the frame.
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/log.h"

namespace wex {

class GameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs fn; an exception ends only this action and is logged with `where`.
// Returns false when the action was ended by an error.
template <class F>
bool guarded(const char* where, F&& fn) noexcept {
    try {
        std::forward<F>(fn)();
        return true;
    } catch (const std::exception& e) {
        log::error("{}: {}", where, e.what());
    } catch (...) {
        log::error("{}: unknown error", where);
    }
    return false;
}

}  // namespace wex
