#include "gameplay/pieces/dye_recolour.h"

#include <algorithm>
#include <string>

#include "foundation/core/xdebug.h"
#include "foundation/pool/pool.h"
#include "gameplay/effects/dynamic_mgr.h"
#include "gameplay/level/game_manager.h"
#include "platform/core/random.h"
#include "platform/scene/game_object.h"

namespace wex {

std::vector<ColorBall*> AllSameColor(SortType sort) {
    GameManager& gm = GameManager::Instance();
    std::vector<ColorBall*> out;
    for (const Ref<ColorBall>& r : gm.colorBalls) {
        ColorBall* b = r.get();
        if (!b || b->sort == sort) continue;
        const bool chosen = std::any_of(gm.Dye.begin(), gm.Dye.end(), [&](const Ref<ColorBall>& d) { return d.get() == b; });
        if (!chosen) out.push_back(b);
    }
    return out;
}

ColorBall* RandCanOperateBall(SortType sort) {
    const std::vector<ColorBall*> free = AllSameColor(sort);
    if (free.empty()) {
        GameManager& gm = GameManager::Instance();
        gm.DyeNeedColor = sort;
        gm.DyeNeedColorNum += 1;
        return nullptr;
    }
    Random& rng = World::current().service<Random>();
    return free[static_cast<std::size_t>(rng.Range(0, static_cast<int>(free.size())))];
}

void DyeChangeColor(SortType tagetType, Vec3 orgin) {
    GameManager& gm = GameManager::Instance();
    for (int pick = 0; pick < kDyePicks; ++pick) {
        ColorBall* c = RandCanOperateBall(tagetType);
        if (!c) continue;
        const std::string effect = std::string(Pool::DyeFlyEffect) + std::string(sortTypeName(tagetType));
        Transform& drop = Pool::Instance().Spawn(Pool::Effect_PoolName, effect);
        gm.Dye.push_back(Ref<ColorBall>::pinned(c));
        c->willColorBall = tagetType;
        XDebug::Log("染色瓶染色");
        FlyDye(*c, tagetType, orgin, drop);
    }
}

void FlyDye(ColorBall& colorBall, SortType tagetType, Vec3 orgin, Transform& Flyeffect) {
    GameManager& gm = GameManager::Instance();
    const Ref<ColorBall> ball = Ref<ColorBall>::pinned(&colorBall);
    // The flight has no owner of its own; the level's lifeline keeps it from touching the next level.
    const Lifeline level = gm.levelLife();
    const Ref<Transform> drop(&Flyeffect);
    DynamicMgr::Instance().FlyEffectCurveByGG(
        orgin, colorBall.transform().position(), Flyeffect, 0, kDyeFlightSeconds, kDyeBendAt, kDyeBendDegrees,
        [ball, tagetType, level, drop] {
            if (Transform* d = drop.get()) Pool::Instance().Despawn(Pool::Effect_PoolName, d);
            if (!level.alive()) return;
            GameManager& g = GameManager::Instance();
            ColorBall* c = ball.get();
            // A ball whose clear began while the dye flew (leaving, or already gone) still pays
            // the target of the dye's colour.
            if (!c || c->isEliminat) g.ReduceTarget(pieceKey(BallType::ColorBall, tagetType));
            if (!c) return;
            const bool leaving = c->isEliminat;
            c->ChangeColor(tagetType, 2);
            // The recolour sets the ball up afresh; a ball that is leaving stays leaving, or a new
            // group could take (and score and count) it a second time in its last moments.
            if (leaving) c->isEliminat = true;
        });
}

}  // namespace wex
