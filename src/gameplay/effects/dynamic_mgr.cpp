/*
 * Answers both flight requests with a log notice and drops the callbacks, so a caller's next step
 * must not wait for them.
 */
#include "gameplay/effects/dynamic_mgr.h"

#include "gameplay/level/not_built.h"

namespace wex {

void DynamicMgr::WordPosFlyUI(std::string, Vec3, Vec2, std::function<void()>) {
    notBuiltYet("DynamicMgr.WordPosFlyUI (target flights)");
}

void DynamicMgr::FlyEffectLine(Vec3, Vec3, std::string_view, float, std::function<void()>, float) {
    notBuiltYet("DynamicMgr.FlyEffectLine (energy star flights)");
}

}  // namespace wex
