#pragma once
// InstallActivityLinks: the reward activities' side of the links the bridge and the
// configuration manager call, installed by the boot next to InstallBridge (the bridge cannot
// link to this layer):
//   BridgeLinks::addLotteryFill                  LotteryDataManger.AddFillPro
//   ConfigMgrLinks::lotteryCashNum / lotteryEcpm / lotteryFillPro
//                                                LotteryDataManger.mdata.cashNum / loteryEcpm / fillPro
//   ConfigMgrLinks::setLoteryEcpm                LotteryDataManger.SetLoteryEcpm
//   ConfigMgrLinks::setDailyVedio / setDailyFirstEcpm
//                                                ShowDailyInfoDataControl.SetDailyVedio / SetDailyFirstEcpm
//   OrderSystemControl::Levels, PassPopLinks::addOrderLevel  the cash-draw widget (order_links.h)
// Each link reaches its manager at call time, so a manager is made (and loads its record) on
// its first use, as it would be when called directly. The eCPM overlay links stay empty until
// the test panel exists (the overlay is then off).
void InstallActivityLinks();
