#pragma once
// Chocolate: a gift-boxed chocolate of three layers, carried in its colour: Coat2 (boxed twice),
// Coat (boxed), Default (the bare chocolate). Every hit unwraps one layer; the bare chocolate's
// hit counts the (Chocolate, Default) target and takes it off the board. Unwrapping the outer box
// asks for one refill ball.
#include "gameplay/pieces/ball.h"

namespace wex {

class Chocolate : public Ball {
    WEX_COMPONENT(Chocolate)
public:
    // Set when the chocolate starts (placed or spawned); a chocolate hit before that goes back to
    // the pool and gives its place among the special pieces back.
    bool isPlace = false;
    int Gear = 0;  // carried by the template; the layers are the colour

    // Colour (layer), fixed flag, key and the key's sprite. Also a new use: a chocolate that went
    // back to the pool leaving comes out hittable again.
    void Init(SortType sort, bool ISFix, int i) override;
    // Unwraps one layer: 1 for the outer box, 0 for the inner one; the bare chocolate's hit gives
    // 0 when it had started, else 1 (its place is refilled).
    int Eliminat(int k, bool flag) override;

protected:
    void Start() override;

private:
    int lastLayer();
};

}  // namespace wex
