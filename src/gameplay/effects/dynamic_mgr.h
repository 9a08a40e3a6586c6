#pragma once
// DynamicMgr: the fly-effect animator. The board asks it for a cleared piece's flight to its HUD
// target slot and for the energy star of a clear; the flights are not built yet, so each call
// says so in the log and its completion callback does not run (no flight, no arrival).
#include <functional>
#include <string>
#include <string_view>

#include "foundation/core/singlton.h"
#include "platform/core/math.h"

namespace wex {

class DynamicMgr : public Singlton<DynamicMgr> {
    friend class Singlton<DynamicMgr>;

public:
    // The sprite "BallSprite/" + typeName flies from a world point to a UI point; callBack on arrival.
    void WordPosFlyUI(std::string typeName, Vec3 orgin, Vec2 taget, std::function<void()> callBack);
    // An effect flies along a line from `orgin` to `target`.
    void FlyEffectLine(Vec3 orgin, Vec3 target, std::string_view effectName, float times,
                       std::function<void()> action, float size);

private:
    DynamicMgr() = default;
};

}  // namespace wex
