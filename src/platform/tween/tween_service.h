#pragma once
// The tween service of a World: it owns every running tween and advances them in
// FramePhase::Tweens on the World clock's frame delta.
//
// Rules the game relies on:
//   - Tweens advance in creation order, so when two tweens drive one property the one created
//     later writes last and wins each frame.
//   - A tween advances from the frame after the one it was made in: one made between frames (or
//     in a hook or callback of frame k) first moves in frame k + 1, and a d-second tween then
//     lands exactly on its end value d seconds of clock later.
//   - A tween's start value is read when it starts, after its delay.
//   - A tween whose target component is destroyed, or whose target's object goes back to its pool,
//     ends silently: no callback runs, nothing dangles, and the next spawn of that object is never
//     moved by it.
//   - Callbacks run behind guarded(): an error ends that callback and is logged; tweens go on.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/scene/world.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"

namespace wex {

class TweenService : public Service {
public:
    explicit TweenService(World& world);
    ~TweenService() override;
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    World& world() const { return world_; }

    // Takes a new tween; it advances from the next frame on.
    Tween add(std::shared_ptr<detail::TweenCore> core);
    Sequence sequence();

    // Kill, pause or resume every tween whose target is `target` (for kill, also tweens inside
    // sequences); each returns how many tweens it touched.
    int killTweensOf(const Component& target, bool complete = false);
    int pauseTweensOf(const Component& target);
    int playTweensOf(const Component& target);
    void killAll(bool complete = false);

    // Tweens that run on their own (not inside a sequence) and have not ended.
    std::size_t activeCount() const;

    // Uniform float between a and b, for the shakes' swings.
    float randomRange(float a, float b);

private:
    void advance();

    World& world_;
    int systemId_ = 0;
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
};

// The tween service of the target's world.
inline TweenService& tweens(World& world) {
    return world.service<TweenService>();
}

}  // namespace wex
