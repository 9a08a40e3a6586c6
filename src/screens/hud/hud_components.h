#pragma once
// Registers the in-level HUD and the pop-ups it opens with the ComponentRegistry, so their
// templates ("Prefabs/UI/GamePanel", "Prefabs/UI/NoStepPop") can be instantiated. Idempotent;
// the foundation components must be registered too.
void registerHudComponents();
