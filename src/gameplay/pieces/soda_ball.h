#pragma once
// SodaBall: a soda can. It has no colour; its hit takes it off the board at once, pops and asks
// for one refill ball. The level engine counts the cans of one special-hit pass and raises the
// water by the level's riseNum per can (MEventType::WaterMove); blasts collect pieces tagged
// "Soda" as they collect those tagged "Ball". The can counts no target.
//
// Template fields: ballType, sort, isFix. Its template carries the tag "Soda".
#include "gameplay/pieces/ball.h"

namespace wex {

class SodaBall : public Ball {
    WEX_COMPONENT(SodaBall)
public:
    void Init(SortType color, bool ISFix, int i) override;
    // Returns 1: one refill ball.
    int Eliminat(int k, bool needAddPower) override;
};

}  // namespace wex
