#pragma once
// InstallCollectableLinks: the reward activities' side of the collectable pieces' links
// (PieceLinks), installed with the other activity links:
//   addLotteryTickets   LotteryDataManger.AddLotteryPaper
//   catCollected        the cat tasks' count of a cleared cat (CatManager), saved at once
namespace wex {

void InstallCollectableLinks();

// What a cleared cat does to the cat tasks: catData.CatNum + 1, NowCatNum - 1, the day's cat
// progress (catData.now[1]) + 1, CanGet(true), then the record is saved.
void CountClearedCat();

}  // namespace wex
