#pragma once
// InstallShell: the screens around the levels, as the main scene's boot installs them: the
// component types of the main screen, its pop-ups, the level map and the start-up loader, and
// the level engine's view of the main screen (shown, hidden or never made) for its focus check.
void InstallShell();

// Registers those component types only (idempotent).
void registerShellComponents();
