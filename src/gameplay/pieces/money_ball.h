#pragma once
// MoneyBall: the cash bubble, a board piece dropped at every level load from level 2 on (and every
// 30 step changes later). A tap on it, or a clear's flood fill touching it while `can` is set,
// collects it: it opens the large-cash reward pop-up 0.4 s later (only while GameManager::CanPop)
// and goes back to "BallPool". It costs no step.
#include "gameplay/pieces/ball.h"
#include "platform/scene/component.h"

namespace wex {

class MoneyBall : public Component, public CanClick {
    WEX_COMPONENT(MoneyBall)
public:
    static constexpr double kRewardDelay = 0.4;

    // Set when the bubble is dropped; a flood fill or a blast collects it only while it is set.
    bool can = false;

    void Eliminat();

protected:
    bool wantsUpdate() const override { return false; }
};

// TicketBall: the lottery-ticket piece. A tap collects it at once, without a step; the collection
// itself comes with the collectable pieces and says so in the log until then.
class TicketBall : public Component, public CanClick {
    WEX_COMPONENT(TicketBall)
public:
    void Elimnt();

protected:
    bool wantsUpdate() const override { return false; }
};

}  // namespace wex
