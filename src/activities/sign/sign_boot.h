#pragma once
// The sign-in's part of the boot: its panel components, and the links through which the main
// screen and the HUD open the sign-in panel and the daily pop-ups:
//   MainPanelLinks::openSignPanel, HudSignLinks::openSignPanel    the panel, standard listener set
//   MainPanelLinks::dailyShowSignPanel (the HUD offers the daily pop-ups through it too)
//                                                                ShowDailyInfoDataControl.DailyShowSignPanel
void registerSignComponents();
void InstallSignLinks();
