#pragma once
// PlayEffect: for templates that carry a particle effect; PlayEffects() plays it when it is set.
// Templates and animation events bind to it; the game's code does not call it.
#include "platform/scene/transform.h"
#include "platform/ui/particle_effect.h"

class PlayEffect : public wex::Component {
    WEX_COMPONENT(PlayEffect)
public:
    wex::Ref<wex::ParticleEffect> mParticleSystem;

    void PlayEffects() {
        if (auto* p = mParticleSystem.get()) p->play();
    }

protected:
    bool wantsUpdate() const override { return false; }
};
