#pragma once
// SugarCube: a layered piece that ices colour balls. Each hit takes one layer and sends five
// sugar flakes, each to a colour ball without ice; a flake that lands on a ball still on the
// board (and not leaving) ices it (ColorBall::SetSubger), so clearing that ball counts the sugar
// target "SugarCube_Default". With no un-iced colour ball left, a flake is not sent and its ice is
// owed to the next balls that fall in (GameManager::NeedSpwanIce). The last hit takes the cube
// off the board. The cube counts no target itself.
//
// Template fields: ballType, sort, isFix, Gear (the layers of a cube placed in a level template),
// sugerSprite (sprite names, entry n - 1 shown while n layers are left), size (not used).
#include <string>
#include <vector>

#include "gameplay/level/game_manager_gear.h"
#include "gameplay/pieces/ball.h"

namespace wex {

class ColorBall;

class SugarCube : public Ball, public GearedPiece {
    WEX_COMPONENT(SugarCube)
public:
    static constexpr int kFlakesPerHit = 5;
    static constexpr float kFlakeSeconds = 0.75f;
    // The snow burst of the k-th hit shows k x 0.015 + 0.085 s after the hit.
    static constexpr double kBurstStagger = 0.015, kBurstDelay = 0.085;

    int Gear = 1;
    std::vector<std::string> sugerSprite;
    std::vector<float> size;

    // Takes LE layers. A cube that initialises itself (placed in a level template, LE 0) keeps the
    // layers its template gives it, at least one.
    void Init(SortType sort, bool ISFix, int LE) override;
    // One layer off; returns 0 (the cube asks for no refill).
    int Eliminat(int k, bool needAddPower) override;
    // The layers left, as the level engine's special hit reads them.
    int pieceGear() const override { return Gear; }

    // Five flakes, unless the level is over.
    void FlyRomdIce();
    // One flake to a colour ball without ice.
    void Fly();
    // Index in GameManager::colorBalls of a colour ball without ice, drawn uniformly; -1 (and one
    // more ice owed) when there is none.
    int RandomNoIce();

    // The sprite shown for the current layer count.
    std::string layerSprite() const;

protected:
    void Awake() override;

private:
    void showLayer();
    int authoredGear_ = 1;
};

}  // namespace wex
