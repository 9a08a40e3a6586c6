#pragma once
// Registers the components of the light balls, the blue prop, the tornado prop and the tornados
// for the "PropBall" templates. Called by registerPropComponents.
namespace wex {

void registerSweepPropComponents();

}  // namespace wex
