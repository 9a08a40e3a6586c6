#pragma once
// Registers the layered special pieces and the pieces they release with the ComponentRegistry, so
// level and pool templates can name them (idempotent). Called by registerPieceComponents().
//
// Template fields (every one also reads ballType, sort, isFix):
//   FreezeBall   Gear (ice layers, at least 1)
//   Chocolate    Gear (carried, unused: the layers are the colour Coat2 / Coat / Default)
//   CandyCoat    (none)
//   SizeBall     ReduceTimes, splitSprite, mySelf, NextStep
//   Corn         (none; ballType CornKernel or PopCorn chooses the piece)
//   Hive         willType, willSotr, Gear, NextStep
namespace wex {

void registerLayeredPieceComponents();

}  // namespace wex
