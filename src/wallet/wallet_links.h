#pragma once
// InstallWalletLinks: the wallet's side of the links the bridge and the configuration manager
// call, installed by the boot next to InstallBridge (those layers cannot link to the wallet):
//   BridgeLinks::getRedIcon / nowCanCash / updateRedIcon   RedWithdrawData.GetRedIcon / NowCanCash / UpdateRedIcon
//   BridgeLinks::setFirstLoging                            RedWithdrawData.isFirstLoging
//   BridgeLinks::addSevenTask                              SevenWithdrawDataMgr.AddTaskData (a paid withdrawal,
//                                                          an opened envelope and a passed level count here)
//   ConfigMgrLinks::isFirstBag / totalRedIcon / todayWithdrawRmb
//                                                          RedWithdrawData.redData / redDayData
// Each link reaches the wallet at call time, so the wallet is made (and loads its records) on
// its first use, as it would be when called directly. It also adds the wallet's listeners to the
// chat-app account's history events, so a history that arrives before anything else used the
// wallet is booked whole. Last, it registers the wallet's template components and installs the
// envelope pop-ups' side of the bridge's links (wallet/envelope/wallet_components.h).
void InstallWalletLinks();
