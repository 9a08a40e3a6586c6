#pragma once
// InstallTutorial: registers the tutorial's panels and connects the HUD's per-level chain and
// picture guide to them (GamePanel::levelEnd.ShowGuide and showGuideMap), and tells the HUD's daily pop-ups
// when a step is showing (HudSignLinks::isShowGuide). Called by the screens'
// boot. The envelope pop-ups' side is installed by the wallet (InstallEnvelopeGuideLinks).
void InstallTutorial();

// A run without the tutorial (bot plays, tap replays, tests of other parts): every registered
// step is recorded complete and no level shows its picture guide. Call after the progress record
// is loaded and before the first level opens.
void SkipTutorial();
