#include "gameplay/pieces/piece_components.h"

#include "gameplay/level/level_components.h"
#include "gameplay/pieces/acting_piece_components.h"
#include "gameplay/pieces/arrive.h"
#include "gameplay/pieces/color_ball.h"
#include "gameplay/pieces/layered_components.h"
#include "gameplay/pieces/money_ball.h"
#include "platform/assets/component_registry.h"

namespace wex {

namespace {

void readIdentity(Ball& b, const FieldReader& f) {
    f.read("ballType", b.ballType);
    f.read("sort", b.sort);
    f.read("isFix", b.isFix);
}

}  // namespace

void registerPieceComponents() {
    registerLevelComponents();
    ComponentRegistry::add<Ball>(readIdentity);
    ComponentRegistry::add<CrossProp>([](CrossProp& b, const FieldReader& f) { readIdentity(b, f); });
    ComponentRegistry::add<Arrive>([](Arrive& b, const FieldReader& f) { readIdentity(b, f); });
    ComponentRegistry::add<ColorBall>([](ColorBall& b, const FieldReader& f) {
        readIdentity(b, f);
        f.read("RA", b.RA);
    });
    ComponentRegistry::add<MoneyBall>();
    ComponentRegistry::add<TicketBall>();
    ComponentRegistry::add<ArriveLine>();
    registerLayeredPieceComponents();
    registerActingPieceComponents();
}

}  // namespace wex
