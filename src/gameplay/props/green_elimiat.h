#pragma once
// GreenElimiat: the older green circle bomb ("GreenBomb" in the "PropBall" pool). Nothing spawns
// it; a level template may hold one. It fires when tapped, when the chain fires it, and when the
// group search of a tapped ball meets it.
//
// Firing: the base tap step (mask shown, camera follow), the collected special pieces are hit,
// the camera shakes and the green blast clears a circle around the bomb ring by ring outward
// (the base routine, 0.53 wide rings 0.025 s apart); the bomb then leaves the board. The circle's
// radius is element 0 of the PropData "GBomb" range of its colour, gear and size; the blast effect
// is drawn at the row's effect scale. The input mask goes down kMaskDelay after the tap whatever
// happens to the blast (a missing PropData row ends the firing, never with the board blocked).
//
// It does not fuse, and its InitReady does nothing: a new Init leaves its chain state and ready
// marker as they are (it is never spawned again, so there is nothing to reset).
//
// A bomb placed in a level template is initialised by itself before its first frame from its own
// size and gear, so it is listed in PropManger::allProp like any prop; since it did not come from
// a pool it is destroyed, not pooled, when it has fired.
#include <optional>

#include "gameplay/props/prop.h"

namespace wex {

class GreenElimiat : public Prop {
    WEX_COMPONENT(GreenElimiat)
public:
    static constexpr double kMaskDelay = 0.25;
    static constexpr double kEffectSeconds = 3;

    bool isCreat = false;  // a spawner initialised it
    bool des = false;      // placed in a level template: destroyed, not pooled, when it has fired

    void Init(std::optional<PropInit> obj) override;
    void InitReady() override {}
    void OnClick() override;
    void Eliminat() override;
    // The blast circle split into rings; none for a gear outside 1 to 3.
    std::optional<PropRings> DetectionRange2() override;

    // Radius of the blast circle (element 0 of the GBomb range); none outside gears 1 to 3.
    std::optional<float> blastRadius();

protected:
    void Start() override;
};

}  // namespace wex
