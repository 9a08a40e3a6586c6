/*
 * Keeps the refill tally as one record per ball kind, and takes a prop off the board by the route
 * that fits its origin: pool or level template.
 */
#include "gameplay/props/sweep_common.h"

#include <algorithm>

#include "platform/pool/pool_service.h"
#include "platform/scene/game_object.h"

namespace wex::sweep {

void tallyColourBall(DropTally& temp, const Ball& b) {
    const WillDown w(BallType::ColorBall, b.sort, b.isFix, 1);
    auto it = std::find_if(temp.begin(), temp.end(),
                           [&](const WillDown& t) { return t.BallTypeString == w.BallTypeString; });
    if (it != temp.end())
        it->num += 1;
    else
        temp.push_back(w);
}

bool fromPool(const Prop& p) {
    return p.world().service<PoolService>().isSpawned(&p.gameObject());
}

void leaveBoard(Prop& p) {
    // Waiting in the pool already, or pooled: the base way.
    if (fromPool(p) || !p.gameObject().activeInHierarchy()) {
        // The qualified call skips the overrides: Tornado::Eliminat itself calls leaveBoard, so a
        // virtual call would recurse without end.
        p.Prop::Eliminat();
        return;
    }
    const Prop* self = &p;
    // Off the registry before the object is destroyed, while the pointer still identifies it.
    std::erase_if(PropManger::Instance().allProp, [self](const Ref<Prop>& r) { return r.get() == self; });
    p.world().destroy(&p.gameObject());
}

}  // namespace wex::sweep
