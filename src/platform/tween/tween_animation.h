#pragma once
// TweenAnimation: a tween placed in a template. It pulses its object's local scale from 1 to
// `endScale` and back, for ever, `duration` seconds each way; the game plays and pauses it
// (Play / Pause). It starts paused unless `autoPlay` is set. The tween is made on the first
// Play (or at the start with autoPlay) and lives while the object does.
#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace wex {

class TweenAnimation : public Component {
    WEX_COMPONENT(TweenAnimation)
public:
    float duration = 0.5f;
    float endScale = 1.1f;
    bool autoPlay = false;

    void Play();
    void Pause();
    bool isPlaying() const { return tween_.isPlaying(); }

protected:
    void Start() override;

private:
    Tween tween_;
};

}  // namespace wex
