#pragma once
// GamePools: sets up the four named pools of the game when the pool root wakes: "UI",
// "BallPool", "PropBall" and "AllEffect", each reading its templates from "Pools/<name>/".
// It sits beside Pool on the pool root template ("Prefabs/Pool").
#include "platform/scene/transform.h"

namespace wex {
class PoolService;
}

class GamePools : public wex::Component {
    WEX_COMPONENT(GamePools)
public:
    // Creates the pools that do not exist yet; existing ones (and their waiting instances) stay.
    static void createAll(wex::PoolService& pools);

protected:
    void Awake() override;
    bool wantsUpdate() const override { return false; }
};
