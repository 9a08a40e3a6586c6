#pragma once
// The geometry of the fly effects: points along a line, turns about a centre, the bend of a curved
// flight, and the step from a screen point to panel-local canvas coordinates. Pure functions, so
// the flights' shapes can be checked without a scene.
#include "platform/core/math.h"

namespace wex::fly {

// The point a fraction `percent` of the way from start to end; start itself when they coincide.
Vec3 GetBetweenPoint(Vec3 start, Vec3 end, float percent);
Vec2 GetBetweenPoint2D(Vec2 start, Vec2 end, float percent);

// p1 turned clockwise by `angle` degrees about `center`, each coordinate snapped to the nearest
// whole unit (halves to the even one), so bends land on whole canvas units.
Vec2 PointRotate(Vec2 center, Vec2 p1, double angle);

// The bend of a curved flight from a to b: the point `percent` of the way, swung clockwise by
// `angle` degrees about a, with z = 0.
Vec3 BendPoint(Vec3 a, Vec3 b, float percent, double angle);

// The middle waypoint of a target flight from start to end (panel-local): a quarter of the way,
// on whole units; a flight heading down keeps its bend above the start instead (start.y + q.y).
Vec3 TargetControlPoint(Vec2 start, Vec2 end);

// A screen point (pixels, bottom-left origin) of a screen `screenSize` pixels large, as a
// panel-local point of a canvas `canvasSize` units large with (0, 0) at its centre. The screen's
// centre is taken in whole pixels (integer halves), as the flights have always measured it.
Vec2 ScreenToPanel(Vec2 screenPoint, Vec2 screenSize, Vec2 canvasSize);

}  // namespace wex::fly
