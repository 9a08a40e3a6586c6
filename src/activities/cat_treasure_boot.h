#pragma once
// InstallCatTreasure: registers the components of the cat panel and the treasure boxes and fills
// the screens' links to them (ActivityPanelLinks):
//   openCatPanel     the HUD's cat button: UIManager.ShowPopUp<CatPanel>()
//   treasureInit     Treasure.Init on a star-box icon (main screen and HUD)
//   showTreasurePop  UIManager.Show<TreasurePop>(UIType.PopUp, type)
//   openStarChest    the pass pop-up's due star-light box: Show, RefrehData(0, yuan), OpenFunTow
void InstallCatTreasure();
