#pragma once
// GearedPiece: how a special piece with layers tells the level engine how many it has left.
//
// The engine's special hit reads a sugar cube's layers (its `Gear`): a cube with more than one
// layer only loses one, index 1, instead of taking its turn in the hit order. A piece kind that
// keeps layers carries this beside Ball:
//     class SugarCube : public Ball, public GearedPiece { ... int pieceGear() const override { return Gear; } };
// A sugar cube without it counts as a one-layer cube.

namespace wex {

class Ball;

class GearedPiece {
public:
    virtual ~GearedPiece() = default;
    // Layers (or gear) left, 1 for the last.
    virtual int pieceGear() const = 0;
};

// The layers a piece reports, or 1 when it keeps none.
int pieceGearOf(const Ball& piece);

}  // namespace wex
