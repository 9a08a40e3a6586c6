/*
 * Forwards chained settings and controls to the tween core behind a weak handle. Each call locks
 * the core first and does nothing, or returns zero or false, once that core has been freed. Delay,
 * loops and the relative flag also pass through settable(), which refuses killed tweens and warns
 * about started ones; ease, target and callbacks are stored without that test.
 */
#include "platform/tween/tween.h"

#include <algorithm>

#include "platform/core/log.h"

namespace wex {
namespace {

// Settings are read when a tween starts; a change after that would be ignored silently.
bool settable(const std::shared_ptr<detail::TweenCore>& c, const char* what) {
    if (!c || c->killed) return false;
    if (c->started) log::warning("tween: {} set after the tween started", what);
    return true;
}

}  // namespace

bool Tween::isActive() const {
    auto c = core();
    // A completed tween inside a sequence still counts as active, because rewind() can clear its
    // completed flag and let it run again.
    return c && !c->killed && !c->targetGone() && !(c->completed && !c->parent);
}

bool Tween::isPlaying() const {
    auto c = core();
    return isActive() && !c->paused;
}

Tween& Tween::setDelay(float seconds) {
    if (auto c = core(); settable(c, "delay")) c->delay = std::max<Micros>(secondsToMicros(seconds), 0);
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    // Zero loops become one, while negative counts are kept and mean endless. The comma keeps both
    // assignments under the if.
    if (auto c = core(); settable(c, "loops")) c->loops = loops == 0 ? 1 : loops, c->loopType = type;
    return *this;
}

Tween& Tween::setEase(Ease ease) {
    // No started check: showLocal() reads the ease for each value it shows, so a change takes
    // effect from the next one.
    if (auto c = core()) c->ease = ease;
    return *this;
}

Tween& Tween::setRelative(bool on) {
    if (auto c = core(); settable(c, "relative")) c->relative = on;
    return *this;
}

Tween& Tween::from(bool relative) {
    if (auto c = core(); c && !c->makeFrom(relative))
        log::warning("tween: from() needs a value tween before it starts");
    return *this;
}

Tween& Tween::setTarget(Component& target) {
    // hasTarget tells a tween that never had a target from one whose target is gone; targetGone()
    // needs both.
    if (auto c = core()) c->target = Ref<Component>::pinned(&target), c->hasTarget = true;
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> fn) {
    if (auto c = core()) c->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    if (auto c = core()) c->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::onKill(std::function<void()> fn) {
    if (auto c = core()) c->onKill = std::move(fn);
    return *this;
}

void Tween::kill(bool complete) {
    if (auto c = core()) c->kill(complete);
}

void Tween::pause() {
    if (auto c = core()) c->paused = true;
}

void Tween::play() {
    if (auto c = core()) c->paused = false;
}

float Tween::duration() const {
    auto c = core();
    return c ? static_cast<float>(microsToSeconds(c->duration)) : 0.0f;
}

float Tween::elapsed() const {
    auto c = core();
    // The position includes the delay. With a delay of 0.2 s and a position of 0.5 s this gives
    // 0.3; during the delay the difference is negative and reads as 0.
    return c ? static_cast<float>(microsToSeconds(std::max<Micros>(c->position - c->delay, 0))) : 0.0f;
}

}  // namespace wex
