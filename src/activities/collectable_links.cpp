/*
 * Routes the events of collectable pieces and won ticket levels into the lottery and cat records
 * through stored callbacks.
 */
#include "activities/collectable_links.h"

#include "activities/cat/cat_manager.h"
#include "activities/lottery/lottery_data_manger.h"
#include "gameplay/level/level_end_links.h"
#include "gameplay/pieces/piece_links.h"

namespace wex {

void CountClearedCat() {
    CatManager& cats = CatManager::Instance();
    cats.catData.CatNum += 1;
    cats.NowCatNum -= 1;
    cats.catData.now[1] += 1;
    // Runs after the day's count has risen, so the cat that takes it from 99 to 100 already makes
    // task 2 claimable in this call.
    cats.CanGet(true);
    cats.SaveData();
}

void InstallCollectableLinks() {
    PieceLinks& links = PieceLinks::Get();
    links.addLotteryTickets = [](int n) { LotteryDataManger::Instance().AddLotteryPaper(n); };
    links.catCollected = [] { CountClearedCat(); };
    // A won ticket level pays its lottery ticket the same way.
    LevelEndLinks::Get().addLotteryPaper = [](int n) { LotteryDataManger::Instance().AddLotteryPaper(n); };
}

}  // namespace wex
