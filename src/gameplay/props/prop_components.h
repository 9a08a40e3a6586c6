#pragma once
// Registers the prop components the "PropBall" templates name (and the size enumeration).
// Safe to call more than once; the level engine makes sure of it before it spawns a prop.
namespace wex {

void registerPropComponents();

}  // namespace wex
