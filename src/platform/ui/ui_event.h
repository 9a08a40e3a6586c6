#pragma once
// An ordered list of listeners, the callback form of every widget event (click, value changed...).
//
// Listeners run in the order they were added. invoke() runs the listeners present when it starts:
// one added during an invoke first runs at the next invoke, and one removed during an invoke still
// runs in that invoke if it had not run yet (as a multicast delegate would) — removal takes effect
// from the next invoke. Each listener runs behind guarded(): an error ends that listener only.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/error.h"

namespace wex {

using ListenerId = std::uint64_t;

template <class... Args>
class UiEvent {
public:
    using Fn = std::function<void(Args...)>;

    ListenerId addListener(Fn fn) {
        ListenerId id = nextId_++;
        listeners_.push_back({id, std::move(fn)});
        return id;
    }
    // False when no listener has that id.
    bool removeListener(ListenerId id) {
        return std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; }) > 0;
    }
    void removeAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    bool empty() const { return listeners_.empty(); }

    void invoke(Args... args) const {
        auto snapshot = listeners_;  // copies: listeners may change the list while running
        for (auto& e : snapshot)
            guarded("ui event listener", [&] { e.fn(args...); });
    }

private:
    struct Entry {
        ListenerId id;
        Fn fn;
    };
    std::vector<Entry> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace wex
