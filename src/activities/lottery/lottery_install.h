#pragma once
// InstallLottery: the lottery wheel's screens, installed by the boot with the other activities:
// registers LotteryPanel, LotteryTipPanel, LotteryRulePanel and the cash-draw widget OrderSystem
// for templates, and fills the screens' links to the wheel:
//   MainPanelLinks::openLottery          the main screen's wheel button and a map level's ticket
//   MainPanelLinks::wheelBeforeJoinPop   after the map avatar's walk, a ticket gain opens the wheel
//                                        first (0.2 s later) and the level start pop-up when the
//                                        wheel closes
void InstallLottery();

// The component readers alone (tests that build the wheel's templates without the boot).
void registerLotteryComponents();
