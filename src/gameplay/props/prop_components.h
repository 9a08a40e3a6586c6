#pragma once
// Registers the prop components the "PropBall" templates name (and the size enumeration).
// Safe to call more than once; the level engine makes sure of it before it spawns a prop.
namespace wex {

class Prop;
class FieldReader;

void registerPropComponents();

// The identity every prop template sets: its colour ("PropType"), and the size and gear a prop
// placed in a level template starts with. For the registrations of the prop families.
void readPropIdentity(Prop& p, const FieldReader& f);

}  // namespace wex
