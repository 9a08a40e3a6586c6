#pragma once
// InstallOrderLinks: the cash-draw widget's links, installed with the other activity links:
//   OrderSystemControl::Levels   the player's unlock level (GameData.UnlockLevel) and the level
//                                tables' ticket levels (TableMgr.GetTickLevel, InitTicketLevel),
//                                from which a fresh install makes its first count record
//   PassPopLinks::addOrderLevel  each passed level counts once (OrderSystemControl.AddOrderLevel)
// Both reach the progress record and the main scene's tables at call time.
void InstallOrderLinks();
