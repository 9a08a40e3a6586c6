/*
 * Runs callbacks once after a delay or repeatedly at an interval, on the World clock. schedule()
 * puts each timer in heap_, ordered by due time, and dispatch(), called in the Timers phase, moves
 * the due ones to batch_, fires them and pushes the repeating ones back. Cancelling only marks a
 * timer; dispatch() drops it later. live_ goes up in schedule() and down once per timer, in
 * cancel() or finish(), whichever comes first.
 */
#include "platform/time/timer_service.h"

#include <algorithm>

#include "platform/core/error.h"

namespace wex {

namespace {
// The standard heap functions keep the greatest element in front, so ordering by "later" puts the
// earliest timer there. Equal due times go by seq, in order of creation.
bool later(const auto& a, const auto& b) {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}
}  // namespace

namespace detail {
struct Timer {
    TimerService* service = nullptr;
    TimerService::Callback fn;
    Lifeline owner;
    std::uint64_t seq = 0;
    Micros origin = 0;
    double firstDelay = 0;
    double period = 0;
    bool repeat = false;
    std::int64_t tick = 0;
    Micros due = 0;
    std::int64_t armedFrame = 0;  // never fires in this frame
    bool cancelled = false;
    bool done = false;

    // Counted from origin rather than from the previous due time, so rounding does not add up.
    // With firstDelay 0.5 and period 0.25, k = 2 falls 1 second after origin.
    Micros dueOf(std::int64_t k) const {
        // k = 0 adds no periods at all: 0 x an endless period would be NaN, not 0.
        const double periods = k == 0 ? 0.0 : static_cast<double>(k) * period;
        return origin + secondsToMicros(firstDelay + periods);
    }
};
}  // namespace detail

// ---- handle

void TimerHandle::cancel() {
    auto t = timer_.lock();
    if (!t || t->cancelled || t->done) return;
    // The entry stays in heap_, so the callback and its captures can live on until the due time is
    // reached.
    t->cancelled = true;
    --t->service->live_;
}

bool TimerHandle::active() const {
    auto t = timer_.lock();
    return t && !t->cancelled && !t->done;
}

// ---- service

TimerService::TimerService(World& world) : world_(world) {
    systemId_ = world_.addSystem(FramePhase::Timers, "timers", [this] { dispatch(); });
}

TimerService::~TimerService() {
    world_.removeSystem(systemId_);
}

TimerHandle TimerService::after(double seconds, Callback fn, Lifeline owner) {
    return schedule(seconds, 0, false, std::move(fn), std::move(owner));
}

TimerHandle TimerService::every(double period, Callback fn, Lifeline owner) {
    // The first call comes one full period from now, not at once.
    return schedule(period, period, true, std::move(fn), std::move(owner));
}

TimerHandle TimerService::every(double firstDelay, double period, Callback fn, Lifeline owner) {
    return schedule(firstDelay, period, true, std::move(fn), std::move(owner));
}

TimerHandle TimerService::schedule(double firstDelay, double period, bool repeat, Callback fn,
                                   Lifeline owner) {
    auto t = std::make_shared<detail::Timer>();
    t->service = this;
    t->fn = std::move(fn);
    t->owner = std::move(owner);
    t->seq = nextSeq_++;
    t->origin = world_.clock().now();
    t->firstDelay = std::max(0.0, firstDelay);
    t->period = period;
    t->repeat = repeat;
    t->due = t->dueOf(0);
    t->armedFrame = world_.clock().frameCount();
    ++live_;
    TimerHandle handle{t};
    push(std::move(t));
    return handle;
}

void TimerService::push(std::shared_ptr<detail::Timer> t) {
    // Braced initialisers are evaluated left to right, so due and seq are read before t is moved
    // from.
    heap_.push_back({t->due, t->seq, std::move(t)});
    std::push_heap(heap_.begin(), heap_.end(), [](auto& a, auto& b) { return later(a, b); });
}

void TimerService::dispatch() {
    // A nested call would clear batch_ while the outer one is still walking it.
    if (dispatching_) return;
    dispatching_ = true;
    const Micros now = world_.clock().now();
    const std::int64_t frame = world_.clock().frameCount();
    auto cmp = [](auto& a, auto& b) { return later(a, b); };

    // Take every due timer out first, so that timers made by the callbacks wait for a later frame.
    batch_.clear();
    std::vector<Entry> notYet;
    while (!heap_.empty() && heap_.front().due <= now + kDueSlack) {
        std::pop_heap(heap_.begin(), heap_.end(), cmp);
        Entry e = std::move(heap_.back());
        heap_.pop_back();
        if (e.timer->cancelled) continue;
        // A zero-delay timer made earlier in frame 10 is already due here but must wait for frame
        // 11. It is set aside because pushing it straight back would bring it to the front again
        // and the loop would not end.
        if (e.timer->armedFrame >= frame)
            notYet.push_back(std::move(e));
        else
            batch_.push_back(std::move(e));
    }
    for (auto& e : notYet) push(std::move(e.timer));

    for (auto& e : batch_) fire(*e.timer, now);
    // Rescheduled intervals go back only now, so none fires twice in one dispatch.
    for (auto& e : batch_)
        if (!e.timer->cancelled && !e.timer->done) push(std::move(e.timer));
    batch_.clear();
    dispatching_ = false;
}

void TimerService::fire(detail::Timer& t, Micros now) {
    if (t.cancelled) return;  // an earlier callback of this dispatch cancelled it
    // A dead owner is noticed only when the timer comes due; until then the timer still counts in
    // live_.
    if (!t.owner.alive()) {
        finish(t);
        return;
    }
    guarded(t.repeat ? "interval" : "timer", t.fn);
    // The callback may have cancelled its own timer, and cancel() has then already lowered live_.
    if (t.cancelled) return;
    if (!t.repeat) {
        finish(t);
        return;
    }
    // With a period of 0 the loop below would never get past now. Making it due now fires it once
    // in each later dispatch instead.
    if (t.period <= 0) {
        t.due = now;
    } else {
        // Missed periods are skipped, not made up, and the rhythm is kept. With firstDelay and
        // period both 1 second, a first call delayed to 3.5 seconds tries 2, 3 and 4, and the next
        // call is due at 4.
        do t.due = t.dueOf(++t.tick);
        while (t.due <= now + kDueSlack);
    }
}

void TimerService::finish(detail::Timer& t) {
    if (t.done || t.cancelled) return;
    t.done = true;
    --live_;
}

}  // namespace wex
