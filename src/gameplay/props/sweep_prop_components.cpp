#include "gameplay/props/sweep_prop_components.h"

#include "gameplay/props/blue_prop.h"
#include "gameplay/props/light_ball.h"
#include "gameplay/props/tornado.h"
#include "platform/assets/component_registry.h"

namespace wex {

namespace {

// The identity a template sets on a prop: its colour, size and gear.
void readIdentity(Prop& p, const FieldReader& f) {
    f.read("PropType", p.PropType);
    f.read("SizeType", p.SizeType);
    f.read("Gear", p.Gear);
}

}  // namespace

void registerSweepPropComponents() {
    ComponentRegistry::add<LightBall>([](LightBall& b, const FieldReader& f) {
        readIdentity(b, f);
        f.read("collisionNum", b.collisionNum);
    });
    ComponentRegistry::add<BlueProp>([](BlueProp& b, const FieldReader& f) { readIdentity(b, f); });
    ComponentRegistry::add<TornadoProp>([](TornadoProp& b, const FieldReader& f) { readIdentity(b, f); });
    ComponentRegistry::add<Tornado>([](Tornado& b, const FieldReader& f) { readIdentity(b, f); });
}

}  // namespace wex
