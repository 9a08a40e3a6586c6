#pragma once
// DynamicMgr: the fly-effect animator. It makes things fly — a cleared piece's sprite to its
// target slot in the HUD, an energy star to the energy button, a bonus comet from the step counter
// to the board, a dye drop or a bomb on a curve between two board points, a reward icon to a
// counter — and converts positions between the three spaces the flights cross:
//
//   board position        world coordinates of a board object, seen by the main camera;
//   UI position           world coordinates of a UI element, seen by the UI camera;
//   panel-local position  canvas units with (0, 0) at the canvas centre: local positions of
//                         objects under the HUD panel or the UI root.
//
//   DynamicMgr::Instance().WordPosFlyUI("ColorBall_Red", ball.position(), slot.position().xy(),
//                                       [] { ... });          // lands 1.4 s later
//
// Each flight takes its flying object from a pool, places it, tweens it, runs the caller's
// callback on arrival and gives the object back to the pool it came from (the two flights of a
// caller's own object and the star pulse give nothing back). Flights are never cancelled: one
// started during a level completes after the level ended. A flight whose flying object is
// destroyed or handed back to its pool by someone else before it lands does nothing more: no
// callback, no second hand-back. Positions are taken when a flight starts; a target object that is
// gone by the time a flight needs it is skipped. Callbacks may be empty. Unless a flight says
// otherwise its motion is linear.
//
// The flights under the HUD parent their object under the panel "GamePanel" (found through
// UIManager); while no HUD exists they use the UI root, whose canvas coordinates are the same.
#include <functional>
#include <string>

#include "foundation/core/singlton.h"
#include "platform/core/math.h"
#include "platform/scene/transform.h"

class DynamicMgr : public Singlton<DynamicMgr> {
    friend class Singlton<DynamicMgr>;

public:
    using Callback = std::function<void()>;

    // The panel the HUD flights fly under, by its class name.
    static constexpr std::string_view kHudPanel = "GamePanel";
    // The sprite folder of the pieces' pictures.
    static constexpr std::string_view kBallSprites = "BallSprite/";

    // Base duration in seconds of the target flights; only FlyEffect changes it.
    float effectTime = 1;

    // ---- conversions and geometry
    // Panel-local position of a board position (main camera).
    wex::Vec2 WorldToUGUI(wex::Vec3 pos) const;
    // Panel-local position of a UI position (UI camera).
    wex::Vec2 uiWorldToUGUI(wex::Vec3 pos) const;
    // The main camera's world point of a screen point, as 2D.
    wex::Vec2 UIToWord(wex::Vec3 pos) const;
    static wex::Vec3 GetBetweenPoint(wex::Vec3 start, wex::Vec3 end, float percent);
    static wex::Vec2 GetBetweenPoint2D(wex::Vec2 start, wex::Vec2 end, float percent);
    // p1 turned clockwise by `angle` degrees about center, snapped to whole units.
    static wex::Vec2 PointRotate(wex::Vec2 center, wex::Vec2 p1, double angle);
    // Size of the canvas root (the UI camera's parent) in canvas units.
    wex::Vec2 CanvasSize() const;

    // ---- flights
    // A cleared piece flies to its HUD slot: "BallFly" from "UI" showing "BallSprite/" + typeName,
    // from the board position `orgin` to the UI position `taget`. It swells to 1.5 in 0.2 s, then
    // follows a curve for effectTime + 0.2 s turning once, and lands (callback, back to the pool)
    // effectTime + 0.4 s after the call: 1.4 s.
    void WordPosFlyUI(const std::string& typeName, wex::Vec3 orgin, wex::Vec2 taget, Callback callBack = {});
    // The same curve for the effect `effectName` from "AllEffect" under the UI root at scale
    // `size`, over effectTime, without swelling or turning; its scale is set back to 1 on landing.
    void WordPosFlyUIEffect(const std::string& typeName, const std::string& effectName, wex::Vec3 orgin,
                            wex::Vec2 taget, float size, Callback callBack = {});
    // The effect starts under the HUD at the panel-local point of the board position `orgin` and
    // moves in world space to `target` (a UI position) in `times` s.
    void FlyEffectLine(wex::Vec3 orgin, wex::Vec3 target, const std::string& effectName, float times,
                       Callback action = {}, float size = 1);
    // As FlyEffectLine with the object taken from and returned to "UI".
    void FlyEffectLineUI(wex::Vec3 orgin, wex::Vec3 target, const std::string& effectName, float times,
                         Callback action = {}, float size = 1);
    // From the UI position `orgin` to the board position `target` under the HUD, through the bend
    // at `percent` of the way swung by `ager` degrees, in `times` s.
    void FlyEffectCurve(wex::Vec3 orgin, wex::Vec3 target, const std::string& effectName, float times,
                        float percent, float ager, Callback action = {});
    // The caller's object flies in world space from `orgin` to `target` through the bend, spinning
    // `roat` degrees per update; it stays with the caller.
    void FlyEffectCurveByGG(wex::Vec3 orgin, wex::Vec3 target, wex::Transform& transform, int roat, float times,
                            float percent, float ager, Callback action = {});
    // The caller's object is put under the HUD and flies to the panel-local point of the board
    // position `target`, its first waypoint being `orgin`'s coordinates read as a panel-local point;
    // `percent` and `ager` are not used.
    void FlyEffectCurveSetParent(wex::Vec3 orgin, wex::Vec3 target, wex::Transform& transform, int roat,
                                 float times, float percent, float ager, Callback action = {});
    // A magic star arcs from `orgin` to the target's position in 0.8 s and bursts there; returns
    // 1.3, the seconds the caller waits for the whole show.
    float StarFlyBoom(wex::Vec3 orgin, wex::Transform& target, const std::string& effectName, Callback action = {});
    // A star grows to 1.2, turns once, shrinks back to 1 and leaves a sparkle under itself.
    void StarAnim(wex::Transform& transform);
    // "FlyImg" from "UI" showing `sprite` at its native size under `parent`, from `orgin` to
    // `target` (world positions) in 1 s.
    void FlyImage(const std::string& sprite, wex::Vec3 orgin, wex::Vec3 target, wex::Transform& parent,
                  Callback action = {});
    // The template from "UI" under the UI root at scale `size`, from `orgin` to `target` (world
    // positions) in 0.5 s.
    void FlyUITemplate(const std::string& templateName, wex::Vec3 orgin, wex::Vec3 target, float size,
                       Callback action = {});

    // ---- flights nothing in the game starts
    // Sets effectTime to 0.5 for every later flight; after 1 s the effect flies under `taget` from
    // `orgin` to the target's origin.
    void FlyEffect(wex::Vec3 orgin, wex::Transform& taget, const std::string& effectName, Callback callBack = {});
    // "ScoreText" from "UI" under the HUD at the panel-local `pos` reading "+soreBase", for 0.5 s.
    void FlyText(wex::Vec3 pos, int soreBase);
    // The template from `poolName` moves from `orgin` to `target` in 0.5 s (in-out-back); the
    // object is neither handed back nor is `action` run.
    void LineFly(const std::string& poolName, const std::string& templateName, wex::Vec3 orgin, wex::Vec3 target,
                 Callback action = {});

    // Durations the callers and tests rely on.
    static constexpr float kSwellSeconds = 0.2f;
    static constexpr float kStarFlightSeconds = 0.8f;
    static constexpr float kStarShowSeconds = 1.3f;
    static constexpr float kImageSeconds = 1.0f;
    static constexpr float kTemplateSeconds = 0.5f;

private:
    DynamicMgr() = default;
};
