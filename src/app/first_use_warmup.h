#pragma once
// The managers a level's first frame would make on first use, made at the main scene's start-up
// instead. Each loads its saved record when it is made (some write it back at once, or read a
// sheet), and the first frame of a process paid for all of them on top of building the level and
// the HUD. Made here, after the scene's start-up has begun the shared read of the sheets, they
// hold what they would have held: nothing they load changes between the start-up and the first
// frame, which reads the same records, the same sheets and the same clock day.
#include "platform/scene/world.h"

namespace wex::app {

// The settings of the scene's sound (per World), the ad placements, the cash banner and the
// piggy bank (process-wide, made once).
void WarmUpFirstUses(World& world);

}  // namespace wex::app
