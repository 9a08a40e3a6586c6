/*
 * Runs a playback clock through step; a one-shot effect ends in stop, which notifies listeners.
 */
#include "platform/ui/particle_effect.h"

#include <cmath>

namespace wex {

void ParticleEffect::play() {
    playing_ = true;
    time_ = 0;
}

void ParticleEffect::stop() {
    if (!playing_) return;
    playing_ = false;
    onStopped_.invoke();
}

void ParticleEffect::step(float dt) {
    if (!playing_) return;
    time_ += dt;
    if (time_ < duration) return;
    if (loop && duration > 0) {
        // Keeps the overshoot: 1.25 of duration 1 becomes 0.25.
        time_ = std::fmod(time_, duration);
        return;
    }
    stop();
}

}  // namespace wex
