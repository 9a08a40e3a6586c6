#pragma once
// Registers the component types the foundation's templates name: its own components (the UI
// root, the panels' widgets, the pool root) and the engine's UI and sprite components with the
// fields templates set on them. Engine types already registered by another subsystem keep their
// entry. Call once at start-up, before loading templates; calling again is harmless.
void registerFoundationComponents();
