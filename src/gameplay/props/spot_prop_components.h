#pragma once
// Registers the components of the green, yellow, purple and pink props, the delayed bomb, the
// placeholder prop and the air-bubble hand for the templates that name them.
namespace wex {

void registerSpotPropComponents();

}  // namespace wex
