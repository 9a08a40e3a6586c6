#include "gameplay/pieces/candy_coat.h"

#include "foundation/pool/pool.h"
#include "gameplay/pieces/special_steps.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"

namespace wex {

void CandyCoat::Init(SortType s, bool ISFix, int /*i*/) {
    Ball::Init(s, ISFix, 0);
    isSpecail = true;
    if (auto* r = GetComponent<SpriteRenderer>()) r->setSprite("BallSprite/" + typeKey);
}

int CandyCoat::Eliminat(int /*k*/, bool /*flag*/) {
    // The shell cracks once: a call on a candy that has already freed its ball (say, twice in
    // one list of hits) would free a second one.
    if (isEliminat) return 0;
    isEliminat = true;
    special::burst(*this, Pool::CandyCoat);
    Transform* parent = transform().parent();
    if (Ball* freed = special::release(BallType::ColorBall, sort, isFix, transform().position(), parent)) {
        // Not one of the board's colour balls until then; it counts the candy when it is cleared.
        freed->isSpecail = true;
        freed->typeKey = typeKey;
    }
    special::leaveBoard(*this);
    return 0;
}

}  // namespace wex
