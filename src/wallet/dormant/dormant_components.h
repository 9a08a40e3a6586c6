#pragma once
// Registers the template components of the dormant withdraw pop-ups (ReplaceUI, WDSiginUI,
// AcquireLuckyUI, MissWithdrawUI) and of the lucky-wheel cell LuckyItem, so their templates load
// when a screen opens them. Called by InstallPiggyBank at boot.
void registerDormantWithdrawComponents();
