#include "gameplay/pieces/acting_piece_components.h"

#include "gameplay/pieces/black_cloud.h"
#include "gameplay/pieces/cat_ball.h"
#include "gameplay/pieces/dye_bottle.h"
#include "gameplay/pieces/furnace.h"
#include "gameplay/pieces/gem.h"
#include "gameplay/pieces/piece_components.h"
#include "gameplay/pieces/soda_ball.h"
#include "gameplay/pieces/sugar_cube.h"
#include "platform/assets/component_registry.h"

namespace wex {

namespace {

template <class T>
void addPiece() {
    ComponentRegistry::add<T>([](T& b, const FieldReader& f) { readPieceIdentity(b, f); });
}

}  // namespace

void registerActingPieceComponents() {
    ComponentRegistry::add<SugarCube>([](SugarCube& b, const FieldReader& f) {
        readPieceIdentity(b, f);
        f.read("Gear", b.Gear);
        f.read("sugerSprite", b.sugerSprite);
        f.read("size", b.size);
    });
    addPiece<DyeBottle>();
    addPiece<SodaBall>();
    addPiece<BlackCloud>();
    addPiece<CatBall>();
    ComponentRegistry::add<Gem>([](Gem& g, const FieldReader& f) {
        int type = static_cast<int>(g.GemType);
        if (f.read("GemType", type)) {
            if (type < 1 || type > static_cast<int>(kColorfulGem))
                f.fail("GemType", "a gem kind from 1 to 6");
            g.GemType = static_cast<DiamondsType>(type);
        }
        f.read("canGet", g.canGet);
    });
    ComponentRegistry::add<Furnace>([](Furnace& fu, const FieldReader& f) {
        f.read("NowStep", fu.NowStep);
        f.read("chain", fu.chain);
        f.read("clearType", fu.clearType);
        f.read("num", fu.num);
        f.read("texture3D", fu.texture3D);
    });
}

}  // namespace wex
