/*
 * Keeps a world's tweens in creation order and advances them once per frame from a system
 * registered in the constructor. New tweens are appended and stamped with the current frame, which
 * makes advance() skip them until the next one. Ended tweens stay in the list until the end of a
 * pass, as do tweens taken over by a sequence, so the other methods filter on killed and parent.
 */
#include "platform/tween/tween_service.h"

#include "platform/core/random.h"

#include <algorithm>

namespace wex {

TweenService::TweenService(World& world) : world_(world) {
    systemId_ = world_.addSystem(FramePhase::Tweens, "tweens", [this] { advance(); });
}

TweenService::~TweenService() {
    // The registered lambda captures this, so it must not outlive the service.
    world_.removeSystem(systemId_);
}

Tween TweenService::add(std::shared_ptr<detail::TweenCore> core) {
    core->createdFrame = world_.clock().frameCount();
    // The handle is made first because the next line moves the core into the list.
    Tween handle{core};
    tweens_.push_back(std::move(core));
    return handle;
}

Sequence TweenService::sequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    core->createdFrame = world_.clock().frameCount();
    Sequence handle{core};
    tweens_.push_back(std::move(core));
    return handle;
}

void TweenService::advance() {
    const Micros delta = world_.clock().deltaMicros();
    const auto frame = world_.clock().frameCount();
    // Tweens made during this pass are left for the next frame.
    const std::size_t n = tweens_.size();
    // Goes by index because a callback may add tweens and make the vector reallocate, which would
    // invalidate iterators. Nothing is erased until the loop is over, so the indices stay valid.
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<detail::TweenCore> c = tweens_[i];  // kept alive through its callbacks
        // The frame test skips tweens made earlier in this same frame, before the pass began,
        // which the size taken above does not exclude.
        if (c->killed || c->parent || c->paused || c->createdFrame == frame) continue;
        c->advance(delta);
        // Runs on-kill after on-complete and marks the tween for removal. Tweens inside a sequence
        // never get here, so they can complete again in a later loop.
        if (c->completed && !c->killed) c->kill(false);
    }
    std::erase_if(tweens_, [](const auto& c) { return c->killed || c->parent; });
}

int TweenService::killTweensOf(const Component& target, bool complete) {
    // Collected first: a completing tween's callback may make or kill other tweens.
    std::vector<std::shared_ptr<detail::TweenCore>> hits;
    for (auto& c : tweens_)
        if (!c->killed && !c->parent && c->isTarget(target)) hits.push_back(c);
    for (auto& c : hits) c->kill(complete);
    // Sequences are searched after the direct hits have been killed, so a sequence that was itself
    // a hit is not searched for children as well.
    int nested = 0;
    for (auto& c : tweens_)
        if (!c->killed && !c->parent) nested += c->killChildrenOf(target);
    return static_cast<int>(hits.size()) + nested;
}

int TweenService::pauseTweensOf(const Component& target) {
    int n = 0;
    for (auto& c : tweens_)
        if (!c->killed && !c->parent && c->isTarget(target)) c->paused = true, ++n;
    return n;
}

int TweenService::playTweensOf(const Component& target) {
    int n = 0;
    for (auto& c : tweens_)
        if (!c->killed && !c->parent && c->isTarget(target)) c->paused = false, ++n;
    return n;
}

void TweenService::killAll(bool complete) {
    // Works on a copy because callbacks may add tweens to the list. Tweens made by those callbacks
    // are not in the copy and keep running.
    auto all = tweens_;
    for (auto& c : all)
        if (!c->parent) c->kill(complete);
}

std::size_t TweenService::activeCount() const {
    // Killed tweens remain in the list until the next pass, so its size would count too many.
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                                  [](const auto& c) { return !c->killed && !c->parent; }));
}

float TweenService::randomRange(float a, float b) {
    // Shakes draw from the world's seeded random service, so a replay shakes the same way.
    return world_.service<Random>().Range(a, b);
}

}  // namespace wex
