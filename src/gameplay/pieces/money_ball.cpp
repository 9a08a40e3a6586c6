/*
 * Collects the two reward bubbles, cash and ticket. The cash bubble works in two steps: the hit
 * sets CanReward false and starts a timer, and the timer's callback runs RewardCash and then
 * returns the bubble to the pool. The ticket does everything within the tap.
 */
#include "gameplay/pieces/money_ball.h"

#include "foundation/pool/pool.h"
#include "foundation/ui/ui_root.h"
#include "gameplay/level/board_links.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/pieces/piece_links.h"
#include "gameplay/progress/data_manager.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/time/timer_service.h"

namespace wex {

void MoneyBall::Eliminat() {
    GameManager& gm = GameManager::Instance();
    if (gm.OverGame) return;
    // Cleared before the CanPop test, so a bubble hit while pop-ups are barred is also closed to
    // later flood fills, though it stays on the board.
    can = false;
    if (!gm.CanPop) return;
    gm.CanReward = false;
    const Ref<MoneyBall> self = Ref<MoneyBall>::pinned(this);
    timers(world()).after(
        kRewardDelay,
        [self] {
            UIRoot::Instance().HideMask();
            self->RewardCash();
            Pool::Instance().Despawn(Pool::Ball_PoolName, &self->transform());
        },
        self);
}

void MoneyBall::RewardCash() {
    const auto& open = BoardLinks::Get().openLargeCashReward;
    if (open) {
        // CanReward stays false on this path: the pop-ups own it from here and give it back when
        // they end.
        open();
        return;
    }
    BoardLinks::call(open, "MoneyBall.RewardCash (the large-cash pop-ups)");
    GameManager& gm = GameManager::Instance();
    gm.CanReward = true;
    // A win that came in the 0.4 s before this hands over as it would have then.
    if (gm.OverGame && !gm.CanPop && !gm.isRewardTime) gm.PassGame();
}

void TicketBall::Elimnt() {
    GameManager& gm = GameManager::Instance();
    std::vector<int>& ticketLevels = DataManager::Instance().data.TicketLevel;
    // Runs before the OverGame test, so a ticket tapped after the level has ended still removes
    // the level from the list. std::erase drops every equal entry and does nothing when the level
    // is absent.
    std::erase(ticketLevels, gm.CurrentLevel);
    if (gm.OverGame) return;
    PieceLinks::call(PieceLinks::Get().addLotteryTickets, "LotteryDataManger.AddLotteryPaper (the lottery tickets)", 1);
    // Read before the ticket goes back: the pool parks its instances.
    PieceReward reward{PieceReward::kTicket, 1, false, ticketSprite()};
    Pool::Instance().Despawn(Pool::Ball_PoolName, &transform());
    PieceLinks::call(PieceLinks::Get().showReward, "UIManager.Show<RewardPop> (the reward pop-up)", reward);
}

std::string TicketBall::ticketSprite() const {
    if (transform().childCount() == 0) return {};
    const auto* r = transform().child(0)->GetComponent<SpriteRenderer>();
    return r ? r->sprite() : std::string{};
}

}  // namespace wex
