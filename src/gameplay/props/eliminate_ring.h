#pragma once
// EliminateRing, the yellow prop ("EliminateOrgne"): it draws a lightning line from itself to each
// of its random spots of the visible board and clears all their circles 0.4 s after it fires.
//
// Each circle is fixed when its line arrives (0.3 s); a piece that moves into a circle between
// then and the blast is not cleared, and overlapping circles clear each piece once. The firing
// takes no base tap step: it neither shows the input mask nor starts the camera follow, but it
// hides the mask 0.8 s later like the other props. Its blast does not shake the camera once the
// level is over.
#include <optional>
#include <vector>

#include "gameplay/props/prop.h"

namespace wex {

class EliminateRing : public Prop {
    WEX_COMPONENT(EliminateRing)
public:
    static constexpr double kMaskDelay = 0.8;
    static constexpr float kLineSeconds = 0.3f;
    static constexpr double kBlastDelay = 0.4;
    static constexpr double kLineLinger = 0.1;
    static constexpr double kEffectSeconds = 3;

    std::vector<Vec3> nowBalls;        // the spots of the firing
    // Emptied at each firing. The circles a firing finds are gathered with its blast instead: the
    // prop is back in its pool (perhaps out again as another prop) before its lines arrive.
    std::vector<Ref<Collider2D>> all;

    void Init(std::optional<PropInit> obj) override;
    void OnClick() override;

    void OnCollisionEnter2D(const Collision2D& c) override;
};

}  // namespace wex
