/*
 * Wraps the effect pool and the HUD target row for special pieces; a missing HUD, row or slot
 * yields the origin instead of failing.
 */
#include "gameplay/pieces/special_piece.h"

#include "foundation/pool/pool.h"
#include "gameplay/level/game_manager.h"
#include "platform/scene/game_object.h"

namespace wex::special_piece {

void spawnEffect(std::string_view effect, Vec3 at) {
    Pool::Instance().SpawnEffect(Pool::Effect_PoolName, effect, at, 1, kEffectSeconds);
}

Vec2 targetSlot(int index) {
    BoardHud* hud = GameManager::Instance().hud();
    Transform* row = hud ? hud->PassParent() : nullptr;
    if (!row || index < 0 || index >= row->childCount()) return {};
    return row->child(index)->position().xy();
}

}  // namespace wex::special_piece
