#pragma once
// MoneyBall: the cash bubble, a board piece dropped at every level load from level 2 on (and every
// 30 step changes later). A tap on it, or a clear's flood fill touching it while `can` is set,
// collects it: it holds the win's hand-over (GameManager::CanReward false), and 0.4 s later opens
// the large-cash pop-ups (RewardCash; only while GameManager::CanPop) and goes back to "BallPool".
// The pop-ups give CanReward back and hand a held win over when they end. It costs no step.
#include <string>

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
    // Opens the cash bubble's flow: the large-cash pop-ups, installed by the wallet. Without them
    // CanReward comes back at once, so a win is never held by a flow that cannot run.
    void RewardCash();

protected:
    bool wantsUpdate() const override { return false; }
};

// TicketBall: the lottery-ticket piece. A tap collects it at once, without a step: the running
// level stops paying a ticket (it leaves GameData::TicketLevel; saved with the progress), and,
// unless the level is over, the player gains one lottery ticket, the ticket goes back to
// "BallPool" and the reward pop-up shows it ("+1" with the ticket's picture, child 0's sprite).
class TicketBall : public Component, public CanClick {
    WEX_COMPONENT(TicketBall)
public:
    void Elimnt();
    // The sprite of the ticket's picture (child 0), "" when it has none.
    std::string ticketSprite() const;

protected:
    bool wantsUpdate() const override { return false; }
};

}  // namespace wex
