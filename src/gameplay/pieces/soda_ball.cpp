#include "gameplay/pieces/soda_ball.h"

#include "foundation/audio/audio_mgr.h"
#include "foundation/pool/pool.h"
#include "gameplay/pieces/special_piece.h"
#include "gameplay/pieces/special_steps.h"
#include "platform/scene/game_object.h"

namespace wex {

void SodaBall::Init(SortType /*color*/, bool ISFix, int /*i*/) {
    Ball::Init(SortType::Default, ISFix, 0);
}

int SodaBall::Eliminat(int /*k*/, bool /*needAddPower*/) {
    // A can that has already left (a second hit through a stale pointer) pops no second time.
    if (!gameObject().activeInHierarchy()) return 0;
    const Vec3 at = transform().position();
    special::leaveBoard(*this);
    AudioMgr::Instance().PlaySFX("特殊方块--汽水罐");
    special_piece::spawnEffect(Pool::SodaBomb, at);
    return 1;
}

}  // namespace wex
