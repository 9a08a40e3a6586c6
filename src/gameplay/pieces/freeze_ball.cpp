#include "gameplay/pieces/freeze_ball.h"

#include <algorithm>
#include <string>

#include "foundation/core/xdebug.h"
#include "foundation/pool/pool.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/pieces/special_steps.h"
#include "platform/render/sprite_renderer.h"

namespace wex {

void FreezeBall::Start() {
    // A trace of every ice ball's start, not a fault: at error level every level with ice balls
    // would look broken to the monkey and to the shipped-level checks.
    XDebug::Log(std::string("NeedInit") + (NeedInit ? "True" : "False"));
    // A placed ice ball starts like any placed piece, with no layer count: Init makes that the
    // single layer of ice.
    Ball::Start();
}

void FreezeBall::Init(SortType s, bool ISFix, int gear) {
    // No layers would be no ice, and no sprite names it: the least an ice ball has is one.
    Gear = std::max(gear, 1);
    Ball::Init(s, ISFix, gear);
    SetSprite();
}

void FreezeBall::SetSprite() {
    if (auto* r = GetComponent<SpriteRenderer>())
        r->setSprite("BallSprite/Freeze_" + std::string(sortTypeName(sort)) + "_" + std::to_string(Gear));
}

int FreezeBall::Eliminat(int /*k*/, bool /*flag*/) {
    if (isEliminat) return 0;
    special::burst(*this, Pool::BingKuai);
    Gear -= 1;
    if (Gear > 0) {
        SetSprite();
        return 0;
    }
    GameManager& gm = GameManager::Instance();
    if (int* onBoard = gm.SpecailBallNum.find(typeKey)) {
        *onBoard -= 1;
        gm.DownSpecailBall(false);
    }
    isEliminat = true;
    if (Ball* freed = special::release(BallType::ColorBall, sort, false, transform().position()))
        if (auto* cb = dynamic_cast<ColorBall*>(freed)) gm.addColorBall(*cb);
    special::leaveBoard(*this);
    return 0;
}

}  // namespace wex
