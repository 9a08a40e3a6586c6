#pragma once
// DelayedProp, the pink prop ("DelayedProp"): it sends 2 x Gear light trails to random spots of
// the visible board and plants a countdown bomb (DelayedBomb) where each trail lands, 1 s after it
// fired. Bomb p of a firing (from 0) counts from 1, 2 or 3 for p in {0, 1}, {2, 3}, {4, 5}, with a
// blast radius of 2, 3 or 4 plus half a unit per size step of the prop, and is drawn at the prop's
// size scale. The prop leaves the board as the last trail lands; it fires once, so tapping or
// readying it again meanwhile plants nothing more. It hides the input mask its tap step showed
// when its trails land.
#include <optional>
#include <vector>

#include "gameplay/props/prop.h"

namespace wex {

class DelayedBomb;

// The countdown and blast radius of bomb `p` of a firing, for a prop of size `k`.
struct DelayedBand {
    int count = 1;
    float radius = 2;
    static DelayedBand of(int p, Porp_Size k);
};

class DelayedProp : public Prop {
    WEX_COMPONENT(DelayedProp)
public:
    static constexpr float kTrailSeconds = 1;

    bool CanClick = true;     // armed; off from its firing on
    std::vector<Vec3> balls;  // the spots of the last firing

    void Init(std::optional<PropInit> obj) override;
    void OnClick() override;
    // Sends the trails and plants the bombs as they land.
    void WillDO();

    void OnCollisionEnter2D(const Collision2D& c) override;
};

}  // namespace wex
