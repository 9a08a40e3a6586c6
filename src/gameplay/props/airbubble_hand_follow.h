#pragma once
// AirbubbleHandFollow: the guiding hand of the air bubbles. Each frame it moves halfway from where
// it stands to its target, and it pulses its scale to 0.7 and back to 1 over 1 s each, without end.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace wex {

class AirbubbleHandFollow : public Component {
    WEX_COMPONENT(AirbubbleHandFollow)
public:
    static constexpr float kPulseScale = 0.7f;
    static constexpr float kPulseSeconds = 1;

    Ref<Transform> target;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace wex
