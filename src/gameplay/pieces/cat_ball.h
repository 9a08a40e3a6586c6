#pragma once
// CatBall: a cat on the board, dropped by the cat tasks (CatManager::CreatCat through DropOne).
// Its hit — a blast, an area clear, the level-end sweep — sends it to the HUD's cat button:
// the cat tasks count it (PieceLinks::catCollected, which saves the cat record), the cat goes
// back to "BallPool" with a burst. A second hit on the same cat does nothing. The cat counts no
// level target and scores nothing.
//
// Template fields: ballType, sort, isFix (the cat's template names its kind).
#include "gameplay/pieces/ball.h"

namespace wex {

class CatBall : public Ball {
    WEX_COMPONENT(CatBall)
public:
    static constexpr std::string_view kSprite = "Cat";

    int Eliminat(int k, bool needAddPower) override;

    // Places one cat from "BallPool" at a random drop point of the running level; false (and
    // nothing placed) when no level is loaded.
    static bool DropOne();
};

}  // namespace wex
