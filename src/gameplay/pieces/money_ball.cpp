#include "gameplay/pieces/money_ball.h"

#include "gameplay/level/board_links.h"
#include "gameplay/level/board_pool.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/level/not_built.h"
#include "platform/scene/game_object.h"
#include "platform/time/timer_service.h"

namespace wex {

void MoneyBall::Eliminat() {
    GameManager& gm = GameManager::Instance();
    if (gm.OverGame) return;
    can = false;
    if (!gm.CanPop) return;
    gm.CanReward = false;
    const Ref<MoneyBall> self = Ref<MoneyBall>::pinned(this);
    timers(world()).after(
        kRewardDelay,
        [self] {
            BoardLinks& links = BoardLinks::Get();
            BoardLinks::call(links.hideMask, "UIRoot.HideMask");
            BoardLinks::call(links.openLargeCashReward, "the large-cash reward pop-up");
            BoardPool::Despawn(BoardPool::Ball_PoolName, &self->transform());
        },
        self);
}

void TicketBall::Elimnt() { notBuiltYet("TicketBall.Elimnt (collectable pieces)"); }

}  // namespace wex
