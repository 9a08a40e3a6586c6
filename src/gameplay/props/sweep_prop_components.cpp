/*
 * Enters the sweeping props and their releasers in the component registry; each reader takes the
 * shared prop identity, and the light ball's also its collision count.
 */
#include "gameplay/props/sweep_prop_components.h"

#include "gameplay/props/blue_prop.h"
#include "gameplay/props/light_ball.h"
#include "gameplay/props/prop_components.h"
#include "gameplay/props/tornado.h"
#include "platform/assets/component_registry.h"

namespace wex {

// There is no guard here: a second call replaces each entry with an equal one.
void registerSweepPropComponents() {
    ComponentRegistry::add<LightBall>([](LightBall& b, const FieldReader& f) {
        readPropIdentity(b, f);
        f.read("collisionNum", b.collisionNum);
    });
    ComponentRegistry::add<BlueProp>([](BlueProp& b, const FieldReader& f) { readPropIdentity(b, f); });
    ComponentRegistry::add<TornadoProp>([](TornadoProp& b, const FieldReader& f) { readPropIdentity(b, f); });
    ComponentRegistry::add<Tornado>([](Tornado& b, const FieldReader& f) { readPropIdentity(b, f); });
}

}  // namespace wex
