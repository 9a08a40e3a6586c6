/*
 * Carries a special piece through its last moments: count the target, show the burst, put the
 * released piece in place, leave the board. The functions keep no state of their own and work
 * through GameManager and the pools. A caller reads or flies the piece before leaveBoard, since
 * that call deactivates or hands back the object.
 */
#include "gameplay/pieces/special_steps.h"

#include <any>
#include <string>

#include "foundation/core/event_manager.h"
#include "foundation/pool/pool.h"
#include "gameplay/level/game_manager.h"
#include "platform/core/log.h"
#include "platform/pool/pool_service.h"
#include "platform/scene/game_object.h"

namespace wex::special {

// The count drops at once, but the event waits for the landing and reads nowConditionR then, so it
// also reflects targets counted while the sprite was in flight. A target already at 0 is neither
// counted nor flown.
bool countAndFly(Ball& piece) {
    GameManager& gm = GameManager::Instance();
    const std::string key = piece.typeKey;
    if (!gm.IsCondition(key) || gm.remainingOf(key) <= 0) return false;
    gm.ReduceTarget(key);
    piece.Fly(gm.GetCondition(key), [] {
        EventManager::Instance().ExecuteEvent(MEventType::PassConditon,
                                              {std::any(GameManager::Instance().nowConditionR)});
    });
    return true;
}

Transform& burst(const Ball& piece, std::string_view effect) {
    return Pool::Instance().SpawnEffect(Pool::Effect_PoolName, effect, piece.transform().position(), 1, kEffectSeconds);
}

Ball* release(BallType kind, SortType sort, bool isFix, Vec3 at, Transform* parent) {
    GameManager& gm = GameManager::Instance();
    if (!parent && gm.level) parent = gm.level->AllBallParent.get();
    const std::string_view prefab = GameManager::GetParfabName(kind);
    // Checked before anything is spawned, so a failed release leaves no stray object behind. The
    // caller has to handle the null.
    if (prefab.empty() || !parent) {
        log::error("no {} released: {}", ballTypeName(kind), prefab.empty() ? "the kind has no pool template" : "no level");
        return nullptr;
    }
    Transform& t = Pool::Instance().Spawn(Pool::Ball_PoolName, prefab);
    Ball* b = t.GetComponent<Ball>();
    if (!b) throw GameError("pool template " + std::string(prefab) + " carries no Ball");
    b->Init(sort, isFix, 0);
    t.setParent(parent);
    t.setPosition(at);
    return b;
}

bool fromPool(const Ball& piece) {
    const GameObject& go = piece.gameObject();
    return go.world().service<PoolService>().isSpawned(&go);
}

void leaveBoard(Ball& piece) {
    GameObject& go = piece.gameObject();
    if (fromPool(piece)) {
        Pool::Instance().Despawn(Pool::Ball_PoolName, &piece.transform());
        return;
    }
    // Out of play at once: the object itself goes at the end of the frame.
    go.SetActive(false);
    // Only a piece that no pool handed out gets here; a pooled one must survive for its next use.
    destroy(&go);
}

}  // namespace wex::special
