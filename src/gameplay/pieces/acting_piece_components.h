#pragma once
// Registers the components of the pieces that act on the board and of the collectables with the
// ComponentRegistry (called by registerPieceComponents). Template fields:
//   SugarCube                     ballType, sort, isFix, Gear, sugerSprite, size
//   DyeBottle, SodaBall,
//   BlackCloud, CatBall           ballType, sort, isFix
//   Gem                           GemType (1 cyan .. 6 colorful), canGet
//   Furnace                       NowStep, chain (object paths), clearType, num, texture3D (a Text's path)
namespace wex {

void registerActingPieceComponents();

}  // namespace wex
