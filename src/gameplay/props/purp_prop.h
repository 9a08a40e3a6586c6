#pragma once
// PurpProp, the purple prop ("PurpProp"): it flies a dye drop of a level colour to each of its
// random spots of the visible board and recolours the colour balls of each spot's circle as the
// drop lands. Each drop draws its colour on its own, uniformly over the colour-ball entries of the
// level's ball weights, so neighbouring circles may get different colours. A level whose weights
// hold no colour-ball entry has no colour to give: the prop then flies no drops and recolours
// nothing (it still goes off and leaves the board).
#include <optional>
#include <vector>

#include "gameplay/props/prop.h"

namespace wex {

class PurpProp : public Prop {
    WEX_COMPONENT(PurpProp)
public:
    static constexpr double kMaskDelay = 0.8;
    static constexpr float kFlightSeconds = 0.5f;
    static constexpr float kDropScale = 0.7f;
    static constexpr int kDropSpin = 30;
    static constexpr float kBendAt = 0.5f, kBendAngle = 15;
    static constexpr double kEffectSeconds = 3;
    static constexpr std::string_view kDropTemplate = "PurpleFly";

    std::vector<Vec3> balls;  // the spots of the last firing
    bool CanClick = true;     // armed; off from its firing on

    void Init(std::optional<PropInit> obj) override;
    void OnClick() override;

    void OnCollisionEnter2D(const Collision2D& c) override;

private:
    // A colour-ball entry of the level's weights, drawn uniformly; none when there is none.
    std::optional<SortType> drawColour();
};

}  // namespace wex
