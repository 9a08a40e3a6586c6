#pragma once
// What the props that clear on their way (light balls, tornados) and the props that release
// them (the blue prop, the tornado prop) share: the refill tally of the colour balls they clear,
// and how a prop leaves the board whether it came from the pool or from the level template.
#include "gameplay/pieces/ball.h"
#include "gameplay/props/prop.h"

namespace wex::sweep {

// Adds one cleared colour ball to a refill tally (a new record, or one more of its kind).
void tallyColourBall(DropTally& temp, const Ball& b);

// Whether the prop is out of the "PropBall" pool (and not a piece of the level template).
bool fromPool(const Prop& p);

// A prop that leaves the board. A pooled one goes back through the base; one placed in the level
// template is not the pool's, so it is taken off the registry and destroyed: left on the board it
// could be fired again.
void leaveBoard(Prop& p);

}  // namespace wex::sweep
