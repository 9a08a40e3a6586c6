#pragma once
// InstallPieceHudLinks: the HUD's side of the collectable pieces' links (PieceLinks):
//   catButton   GamePanel.CatBtn, the end of a cleared cat's flight (null while no HUD is shown)
// The reward pop-up's side (PieceLinks::showReward) is installed with the pop-ups (InstallTopUpPopups).
void InstallPieceHudLinks();
