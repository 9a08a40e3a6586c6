/*
 * Ties each layered piece class to a reader that copies template fields onto its component. A
 * reader first takes the shared identity through readPieceIdentity, then the fields of its own
 * kind by name, so a key here has to match the template's spelling exactly, odd ones such as
 * willSotr included.
 */
#include "gameplay/pieces/layered_components.h"

#include "gameplay/pieces/candy_coat.h"
#include "gameplay/pieces/chocolate.h"
#include "gameplay/pieces/corn.h"
#include "gameplay/pieces/freeze_ball.h"
#include "gameplay/pieces/hive.h"
#include "gameplay/pieces/piece_components.h"
#include "gameplay/pieces/size_ball.h"
#include "platform/assets/component_registry.h"

namespace wex {

void registerLayeredPieceComponents() {
    ComponentRegistry::add<FreezeBall>([](FreezeBall& b, const FieldReader& f) {
        readPieceIdentity(b, f);
        f.read("Gear", b.Gear);
    });
    ComponentRegistry::add<Chocolate>([](Chocolate& b, const FieldReader& f) {
        readPieceIdentity(b, f);
        f.read("Gear", b.Gear);
    });
    ComponentRegistry::add<CandyCoat>([](CandyCoat& b, const FieldReader& f) { readPieceIdentity(b, f); });
    ComponentRegistry::add<SizeBall>([](SizeBall& b, const FieldReader& f) {
        readPieceIdentity(b, f);
        f.read("ReduceTimes", b.ReduceTimes);
        f.read("splitSprite", b.splitSprite);
        f.read("mySelf", b.mySelf);
        f.read("NextStep", b.NextStep);
    });
    ComponentRegistry::add<Corn>([](Corn& b, const FieldReader& f) { readPieceIdentity(b, f); });
    // Two identities are read here: ballType and sort describe the hive itself, while willType and
    // willSotr describe the piece it releases when its last layer goes.
    ComponentRegistry::add<Hive>([](Hive& b, const FieldReader& f) {
        readPieceIdentity(b, f);
        f.read("willType", b.willType);
        f.read("willSotr", b.willSotr);
        f.read("Gear", b.Gear);
        f.read("NextStep", b.NextStep);
    });
}

}  // namespace wex
