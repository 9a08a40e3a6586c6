/*
 * Lets templates fill in a marker's step; prepared is not read here.
 */
#include "gameplay/pieces/guide_obj.h"

#include "platform/assets/component_registry.h"

namespace wex {

void registerGuideObj() {
    ComponentRegistry::add<GuideObj>([](GuideObj& g, const FieldReader& f) { f.read("step", g.step); });
}

}  // namespace wex
