#pragma once
// BlueProp: the blue prop ("BlueProp"). Fired, it leaves the board and releases its light balls
// (as many as the blue PropData row counts for its gear) from where it stood, each with the blue
// prop's size and gear and a direction of its own, all launched at once. The input mask it shows
// goes down 1 s later. Two touching idle blue props of one gear fuse into one of the next gear.
#include <optional>

#include "gameplay/props/prop.h"

namespace wex {

class LightBall;

class BlueProp : public Prop {
    WEX_COMPONENT(BlueProp)
public:
    static constexpr double kMaskDelay = 1;

    int lightNum = 0;  // light balls of the last firing

    void Init(std::optional<PropInit> obj) override;
    void OnClick() override;
    void Eliminat() override;

    void OnCollisionEnter2D(const Collision2D& c) override;

private:
    LightBall* releaseLight(Vec3 at);
};

}  // namespace wex
