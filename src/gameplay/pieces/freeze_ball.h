#pragma once
// FreezeBall: a colour ball frozen under layers of ice. It joins groups of its colour (group
// finding takes an ice ball of the group's colour as a member), but a clear only breaks one layer;
// when the last layer breaks, a plain colour ball of its colour takes its place. Blasts break a
// layer the same way. It takes no taps of its own: it is freed by the groups around it.
#include "gameplay/pieces/ball.h"

namespace wex {

class FreezeBall : public Ball {
    WEX_COMPONENT(FreezeBall)
public:
    // Ice layers left; set on the template for a placed ice ball, by the spawner otherwise.
    int Gear = 1;

    // New use with `Gear` layers (at least one: an ice ball without ice would have no look).
    void Init(SortType sort, bool ISFix, int Gear) override;
    // Breaks one layer; the last one releases the colour ball. Always 0: the colour ball that
    // takes its place is the refill.
    int Eliminat(int k, bool flag) override;
    // "BallSprite/Freeze_<colour>_<layers>".
    void SetSprite();

protected:
    void Start() override;
};

}  // namespace wex
