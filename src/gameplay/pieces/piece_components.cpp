/*
 * Gathers the registrations of levels, guide object, basic pieces, layered pieces and acting
 * pieces behind one call, and holds the identity reader that the piece families share.
 */
#include "gameplay/pieces/piece_components.h"

#include "gameplay/level/level_components.h"
#include "gameplay/pieces/acting_piece_components.h"
#include "gameplay/pieces/arrive.h"
#include "gameplay/pieces/color_ball.h"
#include "gameplay/pieces/guide_obj.h"
#include "gameplay/pieces/layered_components.h"
#include "gameplay/pieces/money_ball.h"
#include "platform/assets/component_registry.h"

namespace wex {

void readPieceIdentity(Ball& b, const FieldReader& f) {
    f.read("ballType", b.ballType);
    f.read("sort", b.sort);
    f.read("isFix", b.isFix);
}

void registerPieceComponents() {
    registerLevelComponents();
    registerGuideObj();
    // The identity reader already takes a Ball, so it is passed as it is. The derived pieces below
    // wrap it in a lambda that takes their own type and may read more fields after it.
    ComponentRegistry::add<Ball>(readPieceIdentity);
    ComponentRegistry::add<CrossProp>([](CrossProp& b, const FieldReader& f) { readPieceIdentity(b, f); });
    ComponentRegistry::add<Arrive>([](Arrive& b, const FieldReader& f) { readPieceIdentity(b, f); });
    ComponentRegistry::add<ColorBall>([](ColorBall& b, const FieldReader& f) {
        readPieceIdentity(b, f);
        f.read("RA", b.RA);
    });
    ComponentRegistry::add<MoneyBall>();
    ComponentRegistry::add<TicketBall>();
    ComponentRegistry::add<ArriveLine>();
    registerLayeredPieceComponents();
    registerActingPieceComponents();
}

}  // namespace wex
