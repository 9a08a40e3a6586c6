#pragma once
// The tornado prop ("TornadoBtn") and the tornados it releases ("tornado" + gear).
//
// Fired, a TornadoProp of gear G leaves the board at once and releases 2G - 1 tornados half a
// unit above where it stood: the first grows there for 1 s, then it and the others (at full size
// at once) sweep sideways at 2.5 units per second, each its own way. A tornado clears every piece
// that stays in its trigger, turns back at the board's walls G - 1 times, refilling at each wall
// what it cleared since the last one, and leaves 1 s after its G-th wall (through that wall).
//
// The walls are the sides of the board's terrain on the tornado's row, found by a sideways ray
// when it starts sweeping, and any collider tagged "Wall" ahead of it that enters its trigger. A
// wall counts only while the tornado moves toward it, so one side is never counted twice in a row.
//
// Tornados are registered live props: a blast or the level end readies them into the chain, and
// their firing is the base tap step alone; the mask that step shows goes down 0.25 s later.
#include <optional>

#include "gameplay/props/prop.h"

namespace wex {

class Tornado : public Prop {
    WEX_COMPONENT(Tornado)
public:
    static constexpr float kSpeed = 10 * 0.25f;  // units per second, sideways
    static constexpr double kLeaveSeconds = 1;   // after the last wall it goes on this long
    static constexpr double kMaskDelay = 0.25;
    // Where no terrain lies beside the row, the walls are the edges of the 7.5-unit design board.
    static constexpr float kBoardHalfWidth = 3.75f;

    bool CanMove = false;  // sweeping
    int hitNum = 0;        // walls that still turn it back
    bool change = false;   // true: toward negative x
    DropTally temp;        // colour balls cleared since the last wall
    int needSpswnNum = 0;

    // A new use: registered, an empty tally, `hitNum` walls to turn at, a random way.
    void Init(int hitNum);
    // For a spawner that hands size and gear: the tornado turns at gear - 1 walls.
    void Init(std::optional<PropInit> obj) override;
    // The base tap step; the mask it shows goes down after kMaskDelay.
    void OnClick() override;
    // Leaves; what it cleared after its last wall is refilled first.
    void Eliminat() override;

    // Starts the sweep: the walls of its row are taken now.
    void startSweep();
    // The x of the wall ahead, for the way it moves now.
    float wallAhead() const { return change ? leftWall_ : rightWall_; }

    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    void Update() override;
    bool wantsUpdate() const override { return true; }

private:
    void wallContact();
    void refill();
    float reach() const;  // the trigger's radius in world units

    bool leaving_ = false;
    float leftWall_ = -kBoardHalfWidth, rightWall_ = kBoardHalfWidth;
};

class TornadoProp : public Prop {
    WEX_COMPONENT(TornadoProp)
public:
    static constexpr double kGrowSeconds = 1;
    static constexpr float kRise = 0.5f;  // tornados start this far above the prop

    void Init(std::optional<PropInit> obj) override;
    // Releases the tornados and leaves the board; no base tap step: it shows no mask.
    void OnClick() override;
    void CreataeTornado();
    void Eliminat() override;

    void OnCollisionEnter2D(const Collision2D& c) override;
};

}  // namespace wex
