#pragma once
// Ball: the base of every board piece, and CanClick, the mark of the pieces that take taps.
//
// A piece is created from its template (placed in the level template: `isPut`, destroyed when
// cleared; or spawned from the "BallPool" pool: returned there), initialised once (by its spawner
// through Init, or by itself before its first frame), lives on the board until Eliminat starts
// its clear, and leaves `waitTime` + 0.04 s later. Every delayed step of a clear is tied to the
// piece's current spawn (a pinned handle): once the piece has left, or has come out of the pool
// again as another piece, a late step does nothing.
#include <functional>
#include <string>

#include "gameplay/pieces/ball_kinds.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace wex {

class Rigidbody2D;

// Carried (as a base class) by the piece components that take taps: the colour ball, the cash
// bubble, the ticket ball. A tap on an object without one is ignored.
class CanClick {
public:
    virtual ~CanClick() = default;
};
bool carriesCanClick(const GameObject& go);

class Ball : public Component {
    WEX_COMPONENT(Ball)
public:
    static constexpr double kLeaveDelay = 0.04;  // after the shrink starts, the piece leaves
    static constexpr float kShrinkSeconds = 0.1f;
    static constexpr float kShrinkFactor = 0.085f;

    bool isPut = false;
    bool NeedInit = true;
    bool isSpecail = false;
    bool isEliminat = false;
    BallType ballType = BallType::Null;  // set in the template, never changed by Init
    SortType sort = SortType::Default;
    bool isFix = false;
    // The piece key. Called `typeName` in the piece's definition; every component already answers
    // typeName() with its class name, so the field is typeKey here.
    std::string typeKey;
    float waitTime = 0;
    int returnScore = 0;

    // Identity for a new use: kind stays, colour and fixed flag as given. `Gear` is not read here.
    virtual void Init(SortType sort, bool ISFix, int Gear);
    // Starts the piece's clear as the k-th piece (1-based) of its clear order. Returns 1 when this
    // call started it, 0 when the piece was already going.
    virtual int Eliminat(int soreBase, bool needAddPower);
    // Flies the piece's sprite to HUD target slot `index`; `action` runs on arrival.
    virtual void Fly(int index, std::function<void()> action);
    // The idle hint's marker on this piece, for 3 s.
    void SetHight();
    void DelayedFly() {}

    // A handle that reads missing once this use of the piece is over (cleared, pooled).
    Ref<Ball> thisSpawn() { return Ref<Ball>::pinned(this); }

    // The piece's body (GetComponent<Rigidbody2D>), kept as a handle once found: the bot's rest
    // test asks it for every piece every frame. Looked up again once that body is gone.
    Rigidbody2D* body() const;

protected:
    void Start() override;
    bool wantsUpdate() const override { return false; }
    // Shrinks the piece and sends it off the board (destroyed when placed, else pooled).
    void clearNow();

private:
    mutable Ref<Rigidbody2D> body_;
};

}  // namespace wex
