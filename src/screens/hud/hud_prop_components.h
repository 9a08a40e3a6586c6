#pragma once
// Template readers for the HUD's balances, pop-up buttons, prop bubble and energy bar: the
// GamePanel fields beyond its board-facing ones, and the EnergyBtn component.
#include "platform/assets/field_reader.h"

class GamePanel;

void readGamePanelHudFields(GamePanel& p, const wex::FieldReader& f);
void registerHudPropComponents();
