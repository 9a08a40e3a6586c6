#pragma once
// CandyCoat: a colour ball in a candy shell. One hit cracks the shell and frees a colour ball of
// its colour in its place; that ball carries the candy's key, so clearing it later counts the
// (CandyCoat, colour) target and flies the candy's picture.
#include "gameplay/pieces/ball.h"

namespace wex {

class CandyCoat : public Ball {
    WEX_COMPONENT(CandyCoat)
public:
    // The base set-up, marked special, with the key's sprite.
    void Init(SortType sort, bool ISFix, int i) override;
    // Frees the colour ball and leaves the board. Always 0: the freed ball is the refill.
    int Eliminat(int k, bool flag) override;
};

}  // namespace wex
