#pragma once
// Arrive: the goal-line piece. It counts its target when it reaches the goal line (ArriveLine, a
// trigger area), but only once it has been on the board for 5 s, so a piece that falls in
// through the line does not count; blasts in those first 5 s leave it too. A piece that came to
// the line sooner and is still on it when its 5 s are up counts then: it has reached the line,
// and it would otherwise sit there with its target out of reach for the rest of the level.
// CrossProp: a piece kind with nothing of its own.
#include <cstdint>

#include "gameplay/pieces/ball.h"
#include "platform/physics/physics_types.h"

namespace wex {

class Arrive : public Ball {
    WEX_COMPONENT(Arrive)
public:
    static constexpr double kDetectDelay = 5;

    bool canDetect = false;

    void Init(SortType sort, bool ISFix, int Gear) override;
    int Eliminat(int k, bool needAddPower) override;

protected:
    void Start() override;

private:
    // Arms canDetect 5 s from now; a later arming (a new use of the piece) replaces this one.
    void armLater();
    std::uint64_t arming_ = 0;
};

class ArriveLine : public Component, public ContactListener {
    WEX_COMPONENT(ArriveLine)
public:
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;

protected:
    bool wantsUpdate() const override { return false; }
};

class CrossProp : public Ball {
    WEX_COMPONENT(CrossProp)
};

}  // namespace wex
