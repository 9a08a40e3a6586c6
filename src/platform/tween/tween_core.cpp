/*
 * Moves one tween along an integer microsecond timeline and turns each position into a loop
 * number, an eased progress and callbacks. goTo() runs begin() once when the delay has passed,
 * then showLocal(), on-update and, at the end, on-complete; complete() takes the same path for
 * finite tweens. Setters and callbacks can kill the tween midway, so the killed flag is tested
 * again between these steps.
 */
#include "platform/tween/tween_core.h"

#include <algorithm>

#include "platform/core/error.h"

namespace wex::detail {

Micros TweenCore::fullLength() const {
    if (infinite()) return kForever;
    return delay + duration * std::max(loops, 1);
}

void TweenCore::fire(std::function<void()>& slot, const char* where) {
    if (!slot) return;
    // Moved out while it runs so that the callback may replace itself on the handle.
    auto fn = std::move(slot);
    // A moved-from std::function has an unspecified state, so the slot is emptied explicitly; the
    // test after the call can then tell whether the callback installed a new one.
    slot = nullptr;
    guarded(where, fn);
    if (!slot) slot = std::move(fn);
}

void TweenCore::goTo(Micros pos) {
    if (killed) return;
    if (targetGone()) return endSilently();
    const Micros end = fullLength();
    pos = std::max<Micros>(pos, 0);
    // Snaps to the exact end when at most the slack is left: with an end of 750000, a position of
    // 749999 becomes 750000 and the tween completes in this frame.
    if (!infinite() && pos + kTweenSlack >= end) pos = end;
    position = pos;
    if (pos < delay) {
        // Still waiting; a rewound tween shows its start again.
        if (started) showLocal(0, 0);
        return;
    }
    if (!started) {
        started = true;
        begin();
        if (killed || targetGone()) return endSilently();
    }
    const Micros p = pos - delay;
    int loop = 0;
    Micros local = duration;
    if (duration > 0) {
        loop = static_cast<int>(p / duration);
        local = p % duration;
        // Exactly at the end the division points one loop too far. With a duration of 500000 and 2
        // loops, p = 1000000 gives loop 2, local 0; this turns it into loop 1, local 500000, which
        // a yoyo then mirrors to 0, its start value.
        if (!infinite() && loop >= std::max(loops, 1)) loop = std::max(loops, 1) - 1, local = duration;
    } else {
        loop = std::max(loops, 1) - 1;
    }
    if (loopType == LoopType::Yoyo && loop % 2 == 1) local = duration - local;
    showLocal(loop, local);
    // A kill while the value was being shown ends the step here, without on-update or on-complete.
    if (killed) return;
    fire(onUpdate, "tween on-update");
    if (!infinite() && pos >= end && !completed && !killed) {
        completed = true;
        fire(onComplete, "tween on-complete");
    }
}

void TweenCore::showLocal(int loop, Micros local) {
    float t =
        duration > 0 ? static_cast<float>(static_cast<double>(local) / static_cast<double>(duration)) : 1.0f;
    showProgress(evaluateEase(ease, t), loopType == LoopType::Incremental ? loop : 0);
}

void TweenCore::complete() {
    if (killed || completed) return;
    if (!infinite()) return goTo(fullLength());
    // An endless tween ends on the last value of the loop it is in.
    if (targetGone()) return endSilently();
    if (!started) {
        started = true;
        begin();
        if (killed || targetGone()) return endSilently();
    }
    // infinite() requires a duration above zero, so the division is defined. With delay 200000,
    // duration 500000 and position 900000, the loop is 1 and the position moves to 1200000, the
    // end of that loop.
    const int loop = static_cast<int>(std::max<Micros>(position - delay, 0) / duration);
    position = delay + (static_cast<Micros>(loop) + 1) * duration;
    showLocal(loop, loopType == LoopType::Yoyo && loop % 2 == 1 ? 0 : duration);
    if (killed) return;
    fire(onUpdate, "tween on-update");
    if (!killed && !completed) {
        completed = true;
        fire(onComplete, "tween on-complete");
    }
}

void TweenCore::kill(bool withComplete) {
    if (killed) return;
    if (withComplete) complete();
    // The on-complete callback may have killed the tween, or its target may be gone; on-kill must
    // not run a second time.
    if (killed) return;
    // Set before the hook and the callback, so that a kill() made from inside them returns at
    // once.
    killed = true;
    onKilled();
    if (!targetGone()) fire(onKill, "tween on-kill");
}

void TweenCore::endSilently() {
    killed = true;
    onKilled();
}

void TweenCore::rewind() {
    // started stays true, so begin() is not called again and the start values taken the first time
    // are kept. Clearing completed lets on-complete run again on the next pass.
    if (started && !killed && !targetGone()) showLocal(0, 0);
    position = 0;
    completed = false;
}

}  // namespace wex::detail
