#pragma once
// InstallWalletScreenLinks: the wallet's side of the links between the HUD and the envelope
// pop-ups on one hand and the withdraw panel and the balance widgets on the other, installed by
// the main scene's boot (the screens cannot link to the wallet):
//   HudWallet::openWithdrawUI        the HUD's cash button: ShowPopUp<WithdrawUI>, then UpdateUI
//   EnvelopeLinks::showWithdrawUI    the envelopes' withdraw buttons: the same panel, refreshed when
//                                    asked, with the caller's close callback
//   WalletHudLinks::cashTarget / piggyBankBtn / largeCashBtn
//                                    where the envelope's flights land on the HUD (null while no
//                                    HUD is shown)
// The large-cash meter's links (WalletHudLinks::largeCashTotal, addLargeCash) belong to the
// large-cash task, which installs them itself.
void InstallWalletScreenLinks();
