#pragma once
// InstallWithdraw: the withdraw panels' and the success banner's part of the main scene's start.
// It registers the template readers of WithdrawUI, WithdrawSucceedUI, WithdrawRecordUI,
// ExplainUI, WithdrawSucPanel and RollInfo (and of the engine's Toggle and ToggleGroup, which
// the tier list uses, unless registered already), and links the main scene's start to
// WithdrawSucManger::ShowSucPanel, which begins the chain of success banners. Safe to call again.
void InstallWithdraw();
