#pragma once
// InstallBridge: what the boot scene does for the bridge, in its order.
//   1. Installs the links whose other side exists in the layers the bridge stands on:
//        BridgeLinks::updateUserValue / lotreyFillPro / currentEcpm   ConfigMgr
//        BridgeLinks::toast                                         ShowPublicTip.Show
//        ConfigMgrLinks::getDynamicInfo / getDynamicInfo2            AdControl.GetAdIntDynamicParams(2)
//        ConfigMgrLinks::redRate                                    AndroidHelper.ToRate(RewDynType.Red)
//        ConfigMgrLinks::countOnNumber                              UmengDisMgr.CountOnNumber
//        TimeExtensionLinks::nowTime                                GameTime.GameClock.NowTime
//        AudioMgr::weChatSource                                     AdControl.isShowAd, WeChatContral.Init,
//                                                                   UserUrl, UserName
//        AudioMgr::vibrateHook                                      AdControl.CallShake
//   2. Creates the ad and SDK reply receiver AndroidHelper (kept across scenes; it asks the
//      host for the coefficient table) and the chat-app receiver "WeChat_AndroidHelps" (kept
//      for the app's life).
//   3. Starts the analytics tally UMCheck: it loads its saved counts and takes them 0.5 s later.
//   4. Makes the run-state listener "ListenGameRunState" (kept across scenes), which
//      BridgeApplicationPause keeps informed of the app's pauses.
//
// The activities install their side with InstallActivityLinks() (activities/activity_links.h),
// the wallet its side with InstallWalletLinks() (wallet/wallet_links.h).
// The level engine installs BridgeLinks::currentLevel, isCash, sdkEventSent and markSdkEventSent,
// the wallet the envelope pop-ups (openRedPopup3, redTwoPopup). The test panel's eCPM overlay
// (ConfigMgrLinks::ecpmPanelShown, refrishEcpmPanel) stays empty until that panel exists (the
// overlay is then off).
#include "platform/scene/world.h"

void InstallBridge(wex::World& world);

// The app was sent away (paused) or is back in front: the run-state flag follows.
void BridgeApplicationPause(wex::World& world, bool paused);
