#pragma once
// InstallLargeCash: the large-cash task's side of the links its callers below it reach, installed
// by the boot after the screens (the HUD's level-end links are set whole when the screens boot):
//   BoardLinks::openLargeCashReward        MoneyBall.RewardCash: the cash bubble's flow
//   HudWallet::LargeCash / openLargeCash   the meter's total on the HUD's large-cash button, and
//                                          that button's pop-up (LargeCashTwoPanelB, withdraw form)
//   PassPopLinks::getLargeCoin             LargeCashDataControl.GetLargeCoin: the star chest's cash
//   WalletHudLinks::largeCashTotal / addLargeCash
//                                          the meter's total for the large-cash flights
//   GamePanel::levelEnd.hideLargeCash      the bonus banner keeps LargeCashPanel and
//                                          LargeCashTwoPanel out of sight while it runs
// It also registers the three pop-ups' template components.
void InstallLargeCash();

// The template components of the three pop-ups (LargeCashPanel, LargeCashTwoPanel, LargeCashTwoPanelB).
void registerLargeCashComponents();
