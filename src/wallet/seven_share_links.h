#pragma once
// InstallSevenWithdrawAndDividendGem: the seven-day withdraw's and the dividend gem's side of the
// links their callers below them reach, installed by the boot after the screens:
//   MainPanelLinks::openSevenWithdraw    dayCashBtn: SevenWithdrawPanel
//   MainPanelLinks::openShareRed         shareRedBtn: ShareRedPanel
//   PieceLinks::addDiamonds              a gem cleared on the board: ShareRedDataManger.AddDiamonds
// (the seven-day task's counter, BridgeLinks::addSevenTask, is installed with the wallet's other
// bridge links). It also registers the two pop-ups' template components.
void InstallSevenWithdrawAndDividendGem();

// The template components of SevenWithdrawPanel, ShareRedPanel and Shareitem.
void registerSevenShareComponents();
