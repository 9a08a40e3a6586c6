#pragma once
// The dye of a dye bottle, an operation of the level engine (GameManager): three picks, each a
// colour ball of another colour that no bottle of this special-hit pass has chosen yet
// (GameManager::Dye). The dye flies to the ball in 1 s on a bent curve and recolours it on
// arrival (ColorBall::ChangeColor(colour, 2)); a ball that is leaving by then still counts the
// target "ColorBall_<colour>" when the dye lands. A pick that finds no ball owes one ball of dye
// to the next weighted drops (DyeNeedColor, DyeNeedColorNum).
//
// Work of a level ends with it: a drop that lands after its level was left changes nothing.
#include <vector>

#include "gameplay/pieces/ball_kinds.h"
#include "gameplay/pieces/color_ball.h"
#include "platform/core/math.h"
#include "platform/scene/ref.h"

namespace wex {

inline constexpr int kDyePicks = 3;
inline constexpr float kDyeFlightSeconds = 1;
inline constexpr float kDyeBendAt = 0.5f;
inline constexpr float kDyeBendDegrees = 90;

// The colour balls, in GameManager::colorBalls order, whose colour is not `sort` and that no
// bottle has chosen in this pass.
std::vector<ColorBall*> AllSameColor(SortType sort);
// One of AllSameColor(sort), drawn uniformly; none (and one ball of dye owed) when there is none.
ColorBall* RandCanOperateBall(SortType sort);
// The bottle's dye from `orgin`, in colour `tagetType`.
void DyeChangeColor(SortType tagetType, Vec3 orgin);
// One drop of dye flying from `orgin` to the ball, carried by `Flyeffect` (handed back on arrival).
void FlyDye(ColorBall& colorBall, SortType tagetType, Vec3 orgin, Transform& Flyeffect);

}  // namespace wex
