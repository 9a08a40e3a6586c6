#pragma once
// ParticleEffect: a simple timed effect with play/stop. It runs for `duration` seconds (again and
// again when looping) from play() or, with playOnAwake, from when it is enabled; the renderer
// draws it while it plays (sprite and colour as a burst around the object).
#include <string>

#include "platform/scene/world.h"
#include "platform/ui/ui_event.h"

namespace wex {

class ParticleEffect : public Component {
    WEX_COMPONENT(ParticleEffect)
public:
    float duration = 1;
    bool loop = false;
    bool playOnAwake = true;
    std::string sprite;
    Color color = Color::white();
    float startSize = 0.3f;  // world units
    int maxParticles = 12;
    // Radius of the emitter's shape (world units): the particles start spread over a circle of
    // this radius around the object instead of at its centre.
    float shapeRadius = 0;

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    // Seconds since play() (within the current loop).
    float time() const { return time_; }
    // Fires when a non-looping effect ends by itself or stop() ends a playing one.
    UiEvent<>& onStopped() { return onStopped_; }

    void step(float dt);

protected:
    void OnEnable() override {
        if (playOnAwake) play();
    }
    void OnDisable() override { playing_ = false; }
    void Update() override { step(world().clock().deltaTime()); }

private:
    bool playing_ = false;
    float time_ = 0;
    UiEvent<> onStopped_;
};

}  // namespace wex
