/*
 * Starts an endless yoyo scale tween on demand and keeps its handle, so that later calls pause and
 * resume that same tween.
 */
#include "platform/tween/tween_animation.h"

#include "platform/scene/game_object.h"
#include "platform/tween/tweens.h"

namespace wex {

void TweenAnimation::Start() {
    if (autoPlay) Play();
}

void TweenAnimation::Play() {
    // A paused tween is still active, so it resumes where it stopped; a second tween would take
    // the half-pulsed scale as its start.
    if (tween_.isActive()) {
        tween_.play();
        return;
    }
    tween_ = tween::scale(transform(), endScale, duration).setLoops(-1, LoopType::Yoyo).setEase(Ease::InOutSine);
}

void TweenAnimation::Pause() { tween_.pause(); }

}  // namespace wex
