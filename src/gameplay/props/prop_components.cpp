/*
 * Binds prop component types to the component registry, so that a template naming one gets its
 * colour, size and gear read into the new prop. Three types are bound directly with the shared
 * field reader; the other families add theirs through their own functions, called from the same
 * place.
 */
#include "gameplay/props/prop_components.h"

#include "gameplay/props/eliminat_bomb.h"
#include "gameplay/props/green_elimiat.h"
#include "gameplay/props/magic_bottle.h"
#include "gameplay/props/sweep_prop_components.h"
#include "gameplay/props/spot_prop_components.h"
#include "platform/assets/component_registry.h"

namespace wex {


void readPropIdentity(Prop& p, const FieldReader& f) {
    f.read("PropType", p.PropType);
    f.read("SizeType", p.SizeType);
    f.read("Gear", p.Gear);
}

void registerPropComponents() {
    // One type stands for the whole set: once it is registered, a further call adds nothing.
    if (ComponentRegistry::has(EliminatBomb::kTypeName)) return;
    ComponentRegistry::addEnum<Porp_Size>({{"小", Porp_Size::小}, {"中", Porp_Size::中}, {"大", Porp_Size::大}});
    ComponentRegistry::add<EliminatBomb>([](EliminatBomb& b, const FieldReader& f) { readPropIdentity(b, f); });
    ComponentRegistry::add<EliminatBomb2>([](EliminatBomb2& b, const FieldReader& f) { readPropIdentity(b, f); });
    ComponentRegistry::add<GreenElimiat>([](GreenElimiat& b, const FieldReader& f) { readPropIdentity(b, f); });
    registerSweepPropComponents();
    registerSpotPropComponents();
    registerMagicBottleComponent();
}

}  // namespace wex
