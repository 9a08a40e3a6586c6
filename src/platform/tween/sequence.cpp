/*
 * Plays child tweens and callbacks from one timeline position. The builder calls place items at a
 * time and lengthen the sequence to fit; during play, showLocal finishes any loops that were
 * passed and driveTo moves the children from the cursor to the new position. Items stay in
 * insertion order, not time order. A callback may kill the sequence midway, so the loops recheck
 * killed.
 */
#include "platform/tween/sequence.h"

#include <algorithm>
#include <cmath>

#include "platform/core/error.h"
#include "platform/core/log.h"

namespace wex {
namespace detail {

void SequenceCore::insert(Micros at, const std::shared_ptr<TweenCore>& t) {
    // Must come before fullLength() below, because the timeline needs a finite length.
    if (t->infinite()) {
        log::warning("tween: an endless tween in a sequence plays one loop");
        t->loops = 1;
    }
    t->parent = this;
    items_.push_back({at, t, nullptr});
    lastTweenAt = at;
    extendTo(at + t->fullLength());
}

void SequenceCore::insertCallback(Micros at, std::function<void()> fn) {
    items_.push_back({at, nullptr, std::move(fn)});
    extendTo(at);
}

void SequenceCore::showLocal(int loop, Micros local) {
    if (ease != Ease::Linear && duration > 0) {
        double t = static_cast<double>(local) / static_cast<double>(duration);
        // Eases the timeline as a whole; the clamp keeps overshooting eases within it.
        local = std::clamp<Micros>(std::llround(evaluateEase(ease, static_cast<float>(t)) * duration), 0,
                                   duration);
    }
    // Plays each passed loop to its end, so a long frame skips no callbacks in it. Odd yoyo loops
    // end at 0; other loop types rewind the children for a fresh pass.
    while (loop_ < loop && !killed) {
        bool backward = loopType == LoopType::Yoyo && loop_ % 2 == 1;
        driveTo(backward ? 0 : duration);
        ++loop_;
        if (loopType != LoopType::Yoyo) rewindChildren();
    }
    if (!killed) driveTo(local);
}

void SequenceCore::driveTo(Micros p) {
    const bool forward = p >= cursor_;
    const Micros from = cursor_;
    cursor_ = p;
    // Fixed up front: items that a callback adds wait for the next drive.
    const std::size_t n = items_.size();
    for (std::size_t k = 0; k < n && !killed; ++k) {
        const std::size_t i = forward ? k : n - 1 - k;
        const Micros at = items_[i].at;
        if (!items_[i].tween) {
            // Open at the start and closed at the end, so a callback at 200 fires on the step 100
            // to 200 but not on 200 to 300. Backward moves fire none.
            if (forward && from < at && at <= p) {
                auto fn = items_[i].callback;  // a copy: the callback may add to this sequence
                guarded("sequence callback", fn);
            }
            continue;
        }
        auto child = items_[i].tween;
        if (child->killed) continue;
        const Micros local = std::clamp<Micros>(p - at, 0, child->fullLength());
        // An unreached child stays unstarted, so it reads its start values only when its time
        // comes.
        if (p < at && !child->started) continue;
        // A finished child is not written again, which would overwrite a later tween of the same
        // property.
        if (child->started && child->position == local) continue;
        child->goTo(local);
    }
}

void SequenceCore::rewindChildren() {
    // Back to front, so the earliest tween of a property leaves its start value showing.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->tween) it->tween->rewind();
    cursor_ = -1;
}

// Also resets the loop count, which rewindChildren leaves alone because showLocal calls it between
// loops.
void SequenceCore::rewind() {
    rewindChildren();
    loop_ = 0;
    position = 0;
    completed = false;
}

// Kills matching children at any nesting depth and returns how many. The sequence plays on, with
// their time left as a gap.
int SequenceCore::killChildrenOf(const Component& c) {
    int n = 0;
    for (auto& item : items_) {
        if (!item.tween || item.tween->killed) continue;
        if (item.tween->isTarget(c)) {
            item.tween->kill(false);
            ++n;
        } else {
            n += item.tween->killChildrenOf(c);
        }
    }
    return n;
}

void SequenceCore::onKilled() {
    const bool silent = targetGone();
    for (auto& item : items_) {
        if (!item.tween) continue;
        if (silent)
            item.tween->endSilently();
        else
            item.tween->kill(false);
    }
}

}  // namespace detail

// Null for an empty or killed handle, which turns the builder calls into no-ops. The cast relies
// on the handle having been made from a SequenceCore.
std::shared_ptr<detail::SequenceCore> Sequence::seq() const {
    auto c = core();
    return c && !c->killed ? std::static_pointer_cast<detail::SequenceCore>(c) : nullptr;
}

std::shared_ptr<detail::TweenCore> Sequence::coreOf(const Tween& t) {
    auto c = t.core();
    if (!c || c->killed) return nullptr;
    if (c->parent) {
        log::warning("tween: a tween can belong to one sequence only");
        return nullptr;
    }
    return c;
}

Sequence& Sequence::append(const Tween& t) {
    auto s = seq();
    auto c = coreOf(t);
    // The c != s test keeps a sequence from owning itself. After a 0.25 s tween and a 0.1 s
    // interval, the next append starts at 0.35 s.
    if (s && c && c != s) s->insert(s->duration, c);
    return *this;
}

Sequence& Sequence::join(const Tween& t) {
    auto s = seq();
    auto c = coreOf(t);
    // Intervals and callbacks do not move lastTweenAt, so a join after them still lines up with
    // the last tween; with no tween yet it is 0.
    if (s && c && c != s) s->insert(s->lastTweenAt, c);
    return *this;
}

Sequence& Sequence::insert(float atSeconds, const Tween& t) {
    auto s = seq();
    auto c = coreOf(t);
    if (s && c && c != s) s->insert(std::max<Micros>(secondsToMicros(atSeconds), 0), c);
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (auto s = seq()) s->extendTo(s->duration + std::max<Micros>(secondsToMicros(seconds), 0));
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
    // Adds no length, so a tween appended next starts at the same moment.
    if (auto s = seq()) s->insertCallback(s->duration, std::move(fn));
    return *this;
}

Sequence& Sequence::insertCallback(float atSeconds, std::function<void()> fn) {
    if (auto s = seq()) s->insertCallback(std::max<Micros>(secondsToMicros(atSeconds), 0), std::move(fn));
    return *this;
}

}  // namespace wex
