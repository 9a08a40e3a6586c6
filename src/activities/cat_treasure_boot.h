#pragma once
// InstallCatTreasure: registers the components of the cat panel and the treasure box pop-up and fills
// the screens' links to them (ActivityPanelLinks):
//   openCatPanel     the HUD's cat button: UIManager.ShowPopUp<CatPanel>()
//   showTreasurePop  UIManager.Show<TreasurePop>(UIType.PopUp, type)
//   openStarChest    the pass pop-up's due star-light box: Show, RefrehData(0, yuan), OpenFunTow
void InstallCatTreasure();
