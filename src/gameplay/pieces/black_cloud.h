#pragma once
// BlackCloud: a cloud over part of the board. It stays until a ball beneath it is cleared — the
// clearing ball leaving the cloud's trigger takes the cloud away — or a blast clears it (blasts
// find it by its object's name "BlackCloud"). When a cleared ball takes it away and its key is a
// level target, the effect "effect_heiyun03" flies to the target's HUD slot and the target counts
// down when that flight lands (also when the count is 0 already: the flight shows, the count
// stays).
//
// A ball can leave the trigger without the physics telling (a placed ball is destroyed, not
// deactivated, when cleared): the cloud remembers the balls it covers and whether each was
// leaving, and a covered ball that is gone after it was seen leaving counts as having left.
//
// Template fields: ballType, sort, isFix. The template's trigger collider is the area covered;
// the cloud's look is in the template's other parts (its own sprite is cleared when it starts).
#include <vector>

#include "gameplay/pieces/ball.h"
#include "platform/physics/physics_types.h"

namespace wex {

class BlackCloud : public Ball, public ContactListener {
    WEX_COMPONENT(BlackCloud)
public:
    static constexpr float kFlySize = 50;

    // The blast's hit: the base clear (target, score, leaving the board).
    int Eliminat(int k, bool needAddPower) override;

    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

protected:
    void Start() override;
    void Update() override;
    bool wantsUpdate() const override { return true; }

private:
    struct Covered {
        Ref<Ball> ball;  // pinned to the use of the piece that was seen
        bool leaving = false;
    };
    // A cleared ball left the cloud: the cloud goes.
    void clearedBeneath();
    Covered* find(const Ball& b);

    std::vector<Covered> covered_;
};

}  // namespace wex
