#pragma once
// bindHudPropsLevel: binds the parts of HudLevel the prop buttons, the energy bar and the next
// button use to the running level engine (GameManager). InstallScreens calls it right after it
// has bound the rest of GamePanel::level.
#include "screens/hud/hud_level.h"

void bindHudPropsLevel(HudLevel& l);
