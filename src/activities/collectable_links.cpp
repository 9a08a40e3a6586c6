#include "activities/collectable_links.h"

#include "activities/cat/cat_manager.h"
#include "activities/lottery/lottery_data_manger.h"
#include "gameplay/pieces/piece_links.h"

namespace wex {

void CountClearedCat() {
    CatManager& cats = CatManager::Instance();
    cats.catData.CatNum += 1;
    cats.NowCatNum -= 1;
    cats.catData.now[1] += 1;
    cats.CanGet(true);
    cats.SaveData();
}

void InstallCollectableLinks() {
    PieceLinks& links = PieceLinks::Get();
    links.addLotteryTickets = [](int n) { LotteryDataManger::Instance().AddLotteryPaper(n); };
    links.catCollected = [] { CountClearedCat(); };
}

}  // namespace wex
