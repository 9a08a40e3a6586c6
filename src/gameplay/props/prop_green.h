#pragma once
// PropGreen, the green prop ("PropGreen"): it flies a small green bomb to each of its random spots
// of the visible board and, when the bombs land, clears all their circles in one blast.
//
// The circles are fixed when the prop fires: what lies in them then is cleared when the last bomb
// lands 0.5 s later, wherever it has moved; a piece that falls in during the flight is not. Two
// overlapping circles (or two equal spots) clear each piece once. The landing shakes the camera
// also when the level is over by then.
#include <optional>
#include <vector>

#include "gameplay/props/prop.h"

namespace wex {

class PropGreen : public Prop {
    WEX_COMPONENT(PropGreen)
public:
    static constexpr double kMaskDelay = 0.8;
    static constexpr float kFlightSeconds = 0.5f;
    static constexpr float kBombScale = 0.7f;
    static constexpr int kBombSpin = 15;
    static constexpr float kBendAt = 0.5f, kBendAngle = 15;
    static constexpr double kEffectSeconds = 3;

    std::vector<Vec3> ballsPoint;        // the spots of the firing
    std::vector<Ref<Collider2D>> willEli;  // everything in the circles at the firing, each once

    void Init(std::optional<PropInit> obj) override;
    void OnClick() override;

    void OnCollisionEnter2D(const Collision2D& c) override;
};

}  // namespace wex
