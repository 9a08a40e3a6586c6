#pragma once
// The timeline every tween shares: delay, duration, loops, ease and callbacks, moved along by
// goTo(position). Kinds (property, shake, path, sequence) only say what a point of the timeline
// looks like. Game code never sees this; it holds Tween handles.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "platform/core/clock.h"
#include "platform/scene/component.h"
#include "platform/tween/ease.h"

namespace wex {

enum class LoopType {
    Restart,      // every loop runs start -> end again
    Yoyo,         // odd loops run back end -> start
    Incremental,  // every loop continues from where the last one ended
};

namespace detail {

class SequenceCore;

// 1/60 s frames start on whole microseconds rounded down while durations round to nearest; this
// much slack lets a k/60 s tween end exactly k frames after it starts.
inline constexpr Micros kTweenSlack = 1;
inline constexpr Micros kForever = std::numeric_limits<Micros>::max() / 4;

class TweenCore {
public:
    TweenCore() = default;
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings, fixed before the tween starts.
    Micros delay = 0;
    Micros duration = 0;
    int loops = 1;  // < 0: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool relative = false;
    std::function<void()> onUpdate, onComplete, onKill;
    // The object the tween animates, pinned to its current spawn: once it is destroyed or handed
    // back to its pool the tween ends without any callback.
    Ref<Component> target;
    bool hasTarget = false;

    // State.
    std::int64_t createdFrame = 0;
    Micros position = 0;  // on the tween's own timeline, delay included
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool paused = false;
    SequenceCore* parent = nullptr;  // set while a sequence owns the tween

    bool infinite() const { return loops < 0 && duration > 0; }
    Micros fullLength() const;
    bool targetGone() const { return hasTarget && !target.alive(); }
    bool isTarget(const Component& c) const { return hasTarget && target.get() == &c; }

    void advance(Micros delta) { goTo(position + delta); }
    // Shows the tween at `pos` of its timeline; runs on-update, and on-complete when it passes the end.
    void goTo(Micros pos);
    // Jumps to the end (for endless loops: the end of the current loop) and runs on-complete.
    void complete();
    // Ends the tween; runs on-kill unless its target is gone.
    void kill(bool withComplete);
    // Ends the tween without any callback (its target is gone).
    void endSilently();
    // Puts a started tween back at its start values and timeline origin (an enclosing loop restarts).
    virtual void rewind();

    // Turns a property tween into a "from" tween; false for kinds that have no single end value.
    virtual bool makeFrom(bool /*isRelative*/) { return false; }
    // Kills the tweens inside this one (a sequence) that animate `c`; returns how many.
    virtual int killChildrenOf(const Component& /*c*/) { return 0; }

protected:
    // Takes the start values; called once, when the delay has passed.
    virtual void begin() = 0;
    // Shows loop `loop` at `local` microseconds into it (already mirrored for yoyo).
    virtual void showLocal(int loop, Micros local);
    // Shows eased progress of one loop; `loop` counts finished loops, for incremental tweens.
    virtual void showProgress(float /*eased*/, int /*loop*/) {}
    virtual void onKilled() {}

    void fire(std::function<void()>& slot, const char* where);
};

}  // namespace detail
}  // namespace wex
