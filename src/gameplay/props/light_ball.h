#pragma once
// LightBall: the cyan prop ("LightBall"). Set off, it flies a zigzag path fixed when it was
// initialised: from where it stands in a random direction to the first wall of the board (the
// colliders of the "Terrain" layer), reflected there, on to the next wall, for its number of
// bounces. It clears every colour ball it passes, collects every special piece it passes for a
// hit when the flight ends, readies every prop it passes into the chain, and flashes, sounds and
// shakes the camera at each wall. At its last corner it leaves the board and the level refills,
// at once, everything the flight cleared.
//
// A light ball is not a registered live prop (its Init does not register it) and cannot be
// queued while it is initialised (canTiggle stays false); it keeps its look while queued. Its
// body is kinematic and its collider a trigger: it hangs where it was made, pieces fall through
// it, and it passes through them when it flies. The path is computed in world directions and the
// ball moves in world space, so its template must not be rotated.
//
// Bounces (Gear 1 columns) and scale (Gear 2 columns) come from the PropData row of the ball's
// own colour at its size; the shakes from its gear and size.
#include <optional>
#include <vector>

#include "gameplay/props/prop.h"

namespace wex {

class LightBall : public Prop {
    WEX_COMPONENT(LightBall)
public:
    static constexpr float kSpeed = 15;           // units per second
    static constexpr float kStartLength = 20;     // of the random start direction (only its way counts)
    static constexpr float kRayLength = 100;      // a wall further than this is not seen
    static constexpr float kWallGap = 0.2f;       // corners stop this short of their wall
    static constexpr float kCornerReach = 0.35f;  // a corner this near counts as reached
    // A leg that sees no wall (the board is open at the top) flies this far, which takes it off
    // the board, and ends the path there: nothing lies beyond to bounce from.
    static constexpr float kOpenLeg = 20;
    static constexpr double kWallEffectSeconds = 3;

    bool beginMove = false;
    DropTally temp;        // colour balls cleared by this flight, for the refill
    int needSpswnNum = 0;  // pieces whose clear this flight started
    int collisionNum = 1;  // legs of the path
    float roat = 0, roatY = 0;
    Vec3 dir{};
    std::vector<Vec2> all;     // the corners: the start, then one per leg
    std::vector<Vec2> AllDir;  // the direction of each leg, then the one after the last corner
    int posIndex = 0;          // the leg being flown
    Vec2 upDatadir{};

    // Draws the start direction and computes the whole path from where the ball is now. With
    // `obj`: size and gear, the gear's look, the bounces and the scale from the table.
    void Init(std::optional<PropInit> obj) override;
    // Sets the start direction to `degrees` (0 along +x, 90 along +y) and computes the path from
    // where the ball is now, with its present bounce count. Init aims at a random whole degree.
    void Aim(int degrees);
    // Leaves the ready marker alone: a light ball shows no marker.
    void InitReady() override;
    // Launches the ball; again while it flies changes nothing.
    void OnClick() override;
    void Eliminat() override;

    // One bounce: the ray from `origin` along `d` against the walls. On a hit the corner (0.2
    // short of the wall) is added and the reflected unit direction returned; without one, the
    // error log "未检测" and the zero vector, and no corner.
    Vec2 HitLine(Vec2 origin, Vec2 d);
    // The flight is over: the ball leaves, what it cleared is refilled, what it touched is hit.
    void DeleTimes();

    // Whether corner i (1 = the first after the start) lies at a wall, not off the open side.
    bool cornerAtWall(std::size_t i) const { return i < wallCorner_.size() && wallCorner_[i]; }

    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    bool showsReadyMarker() const override { return false; }
    void Start() override;
    void Update() override;
    bool wantsUpdate() const override { return true; }

private:
    void showGear();
    void reachCorner();

    std::vector<bool> wallCorner_;  // per corner of `all`
};

}  // namespace wex
