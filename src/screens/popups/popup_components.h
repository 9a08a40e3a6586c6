#pragma once
// Registers the level pop-ups' components (JoinPop, PassPop, PassPopB, InGamePause, NoStepPop,
// AgainPop) and the toggle their templates use, so "Prefabs/UI/<class>" can be made. Idempotent.
void registerPopupComponents();
