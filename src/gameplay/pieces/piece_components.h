#pragma once
// Registers the piece components with the ComponentRegistry, so that level and pool templates can
// name them, together with everything a level template names (idempotent; registering again
// replaces any stand-in registered under the same names).
//
// Template fields of the pieces:
//   Ball, CrossProp, Arrive   ballType, sort, isFix
//   ColorBall                 ballType, sort, isFix, RA
//   MoneyBall, TicketBall     (none)
//   ArriveLine                (none; a trigger collider on the same object)
namespace wex {

class Ball;
class FieldReader;

void registerPieceComponents();

// The identity every piece template sets (ballType, sort, isFix), for the registrations of the
// piece families.
void readPieceIdentity(Ball& b, const FieldReader& f);

}  // namespace wex
