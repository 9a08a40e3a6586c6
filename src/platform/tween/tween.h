#pragma once
// Tween: a copyable handle to one running tween (or sequence). Settings are chained on the handle
// right after the tween is made, before its first frame:
//
//   tween::localMoveY(tr, 3.0f, 0.75f).setEase(Ease::OutBack).setDelay(0.2f).onComplete([] { ... });
//
// On-update runs on every frame the tween shows a value: from the frame its delay ends in (which
// shows the start value) to the frame it lands on its end value.
//
// A handle outlives its tween: once the tween has ended (completed, killed, or its target was
// destroyed) every call is a harmless no-op and isActive() reads false.
#include <functional>
#include <memory>

#include "platform/scene/component.h"
#include "platform/tween/tween_core.h"

namespace wex {

class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    // Running or waiting for its delay; false once ended (or for an empty handle).
    bool isActive() const;
    // Active and not paused.
    bool isPlaying() const;
    explicit operator bool() const { return isActive(); }

    // Seconds to wait before the tween starts (its start values are taken then).
    Tween& setDelay(float seconds);
    // Number of loops (-1: forever); a yoyo pair of loops plays forth and back once.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    Tween& setEase(Ease ease);
    // The end value is an offset from the start value.
    Tween& setRelative(bool on = true);
    // The given value becomes the start: the target jumps there now and tweens back to where it
    // is. With `relative`, the start is the current value plus the given one.
    Tween& from(bool relative = false);
    // Ties a value tween to a component: it ends silently once the component is destroyed or its
    // object goes back to its pool, and answers to kill/pause by target.
    Tween& setTarget(Component& target);

    Tween& onUpdate(std::function<void()> fn);
    Tween& onComplete(std::function<void()> fn);
    Tween& onKill(std::function<void()> fn);

    // Ends the tween; with `complete` it first jumps to its end and runs on-complete.
    void kill(bool complete = false);
    // Jumps to the end and runs on-complete (then on-kill, as every ended tween).
    void complete() { kill(true); }
    void pause();
    void play();

    // Length of one loop in seconds, delay excluded.
    float duration() const;
    // Seconds played since the delay ended, over all loops.
    float elapsed() const;

protected:
    friend class Sequence;
    std::shared_ptr<detail::TweenCore> core() const { return core_.lock(); }
    std::weak_ptr<detail::TweenCore> core_;
};

}  // namespace wex
