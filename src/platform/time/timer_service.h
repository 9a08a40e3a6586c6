#pragma once
// One-shot timers and intervals on the World clock, delivered on the main thread.
//
//   timers(world).after(0.25, [] { ... });                 // once, 0.25 s from now
//   timers(world).every(0.5, [] { ... });                  // every 0.5 s, first after 0.5 s
//   timers(world).every(0.0, 1.0, fn, Ref<Panel>(this));   // now-ish, then every second, while the panel
//   lives
//
// Rules the game relies on:
//   - Timers run in FramePhase::Timers, ordered by due time, then by creation order.
//   - A timer never fires in the frame (or the dispatch) that created it: a 0 s timer fires on the
//     next frame, and a timer made inside a timer callback waits for a later frame.
//   - Due times are exact on the integer clock; a 1 us slack absorbs the rounding of 1/60 s frames,
//     so a delay of k/60 s fires exactly k frames later. Intervals do not drift: tick k is due at
//     start + first + k * period. An interval fires at most once per frame; ticks it fell behind
//     (a long frame) are skipped. A period <= 0 fires every frame.
//   - With an owner, the callback is skipped and the timer dropped once the owner is gone; this is
//     how delays that belong to a level end with the level.
//   - Every callback runs behind guarded(): an error is logged, an interval keeps running.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/lifeline.h"
#include "platform/scene/world.h"

namespace wex {

// Frame starts are whole microseconds rounded down and delays are rounded to nearest; this much
// slack makes a delay of k/60 s end exactly k frames later. Timers and routine waits share it.
inline constexpr Micros kDueSlack = 1;

class TimerService;

namespace detail {
struct Timer;
}

// A copyable handle to one timer. Empty, finished and cancelled handles read as inactive.
class TimerHandle {
public:
    TimerHandle() = default;
    // Stops the timer; safe on any handle, also from inside the timer's own callback.
    void cancel();
    // Scheduled, not cancelled, and (for a one-shot) not yet fired.
    bool active() const;

private:
    friend class TimerService;
    explicit TimerHandle(std::weak_ptr<detail::Timer> t) : timer_(std::move(t)) {}
    std::weak_ptr<detail::Timer> timer_;
};

class TimerService : public Service {
public:
    using Callback = std::function<void()>;

    explicit TimerService(World& world);
    ~TimerService() override;

    // Fires once, `seconds` from now (at least on the next frame).
    TimerHandle after(double seconds, Callback fn, Lifeline owner = {});
    // Fires every `period` seconds, first after one period.
    TimerHandle every(double period, Callback fn, Lifeline owner = {});
    // Fires after `firstDelay` seconds, then every `period` seconds.
    TimerHandle every(double firstDelay, double period, Callback fn, Lifeline owner = {});

    // Timers that are scheduled and not cancelled.
    std::size_t pending() const { return live_; }

private:
    friend class TimerHandle;
    struct Entry {
        Micros due;
        std::uint64_t seq;
        std::shared_ptr<detail::Timer> timer;
    };
    TimerHandle schedule(double firstDelay, double period, bool repeat, Callback fn, Lifeline owner);
    void push(std::shared_ptr<detail::Timer> t);
    void dispatch();
    void fire(detail::Timer& t, Micros now);
    void finish(detail::Timer& t);

    World& world_;
    int systemId_ = 0;
    std::uint64_t nextSeq_ = 1;
    std::size_t live_ = 0;
    std::vector<Entry> heap_;   // min-heap on (due, seq)
    std::vector<Entry> batch_;  // the timers of the running dispatch
    bool dispatching_ = false;
};

// The World's timer service.
inline TimerService& timers(World& world) {
    return world.service<TimerService>();
}
inline TimerService& timers() {
    return timers(World::current());
}

}  // namespace wex
