/*
 * Sends out dye in the bottle's colour when hit, then clears the bottle through Ball. Awake stores
 * the template's x scale, which Init puts back for each use.
 */
#include "gameplay/pieces/dye_bottle.h"

#include <string>

#include "foundation/pool/pool.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/pieces/special_piece.h"
#include "platform/render/sprite_renderer.h"

namespace wex {

void DyeBottle::Awake() {
    DefSize = transform().localScale().x;
}

void DyeBottle::Init(SortType s, bool ISFix, int Gear) {
    Ball::Init(s, ISFix, Gear);
    NeedInit = false;
    if (auto* r = GetComponent<SpriteRenderer>()) r->setSprite("BallSprite/" + typeKey);
    transform().setLocalScale(DefSize);
}

int DyeBottle::Eliminat(int k, bool /*needAddPower*/) {
    // Read before the clear, so dye and burst both start where the bottle stood.
    const Vec3 at = transform().position();
    GameManager::Instance().DyeChangeColor(sort, at);
    special_piece::spawnEffect(std::string(Pool::DyeBoom) + std::string(sortTypeName(sort)), at);
    return Ball::Eliminat(k, false);
}

}  // namespace wex
