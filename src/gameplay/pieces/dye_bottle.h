#pragma once
// DyeBottle: a bottle of dye in one colour. Its hit sends the dye to up to three colour balls of
// other colours, which take the bottle's colour when their drop lands (the level engine's
// GameManager::DyeChangeColor), bursts in its colour and clears the bottle like any piece
// (target, score, leaving the board).
//
// Template fields: ballType, sort, isFix. The template's scale is the bottle's own size (DefSize),
// kept for every use.
#include "gameplay/pieces/ball.h"

namespace wex {

class DyeBottle : public Ball {
    WEX_COMPONENT(DyeBottle)
public:
    float DefSize = 1;

    void Init(SortType sort, bool ISFix, int Gear) override;
    int Eliminat(int k, bool needAddPower) override;

protected:
    void Awake() override;
};

}  // namespace wex
