/*
 * Enters the components of the spot-acting props in the component registry, with a reader for
 * those that carry authored template fields. A template that names one of these types can be built
 * once this has run. The set goes in as a whole, and the presence of its first name tells a later
 * call that the work is done.
 */
#include "gameplay/props/spot_prop_components.h"

#include "gameplay/props/airbubble_hand_follow.h"
#include "gameplay/props/bomb_prop.h"
#include "gameplay/props/delayed_bomb.h"
#include "gameplay/props/delayed_prop.h"
#include "gameplay/props/eliminate_ring.h"
#include "gameplay/props/lightning_line.h"
#include "gameplay/props/prop_components.h"
#include "gameplay/props/prop_green.h"
#include "gameplay/props/purp_prop.h"
#include "gameplay/props/text_mesh.h"
#include "platform/assets/component_registry.h"

namespace wex {

void registerSpotPropComponents() {
    // PropGreen stands for the whole set: a repeated call returns here, so an entry replaced since
    // the first call is kept.
    if (ComponentRegistry::has(PropGreen::kTypeName)) return;
    ComponentRegistry::add<PropGreen>([](PropGreen& p, const FieldReader& f) { readPropIdentity(p, f); });
    ComponentRegistry::add<EliminateRing>(
        [](EliminateRing& p, const FieldReader& f) { readPropIdentity(p, f); });
    ComponentRegistry::add<PurpProp>([](PurpProp& p, const FieldReader& f) { readPropIdentity(p, f); });
    ComponentRegistry::add<DelayedProp>([](DelayedProp& p, const FieldReader& f) { readPropIdentity(p, f); });
    ComponentRegistry::add<DelayedBomb>([](DelayedBomb& b, const FieldReader& f) {
        readPropIdentity(b, f);
        f.read("DelayeNum", b.DelayeNum);
        f.read("Radius", b.Radius);
    });
    // Without a reader the entry takes no authored fields: any field a template gives it is
    // rejected as unknown.
    ComponentRegistry::add<BombProp>();
    ComponentRegistry::add<TextMesh>([](TextMesh& t, const FieldReader& f) {
        std::string text;
        if (f.read("text", text)) t.setText(text);
    });
    ComponentRegistry::add<LightningLine>();
    ComponentRegistry::add<AirbubbleHandFollow>();
}

}  // namespace wex
