#include "gameplay/pieces/chocolate.h"

#include <string>

#include "foundation/audio/audio_mgr.h"
#include "foundation/pool/pool.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/pieces/special_steps.h"
#include "platform/render/sprite_renderer.h"

namespace wex {

namespace {
constexpr std::string_view kBoxSound = "特殊方块--礼盒巧克力";
constexpr std::string_view kBareSound = "特殊方块--巧克力";
}  // namespace

void Chocolate::Start() {
    Init(sort, isFix, 0);
    isPlace = true;
}

void Chocolate::Init(SortType s, bool ISFix, int /*i*/) {
    // NeedInit stays as it is: the chocolate's own start initialises it whatever the spawner did.
    isEliminat = false;
    sort = s;
    isFix = ISFix;
    typeKey = pieceKey(ballType, s);
    if (auto* r = GetComponent<SpriteRenderer>()) r->setSprite("BallSprite/" + typeKey);
}

int Chocolate::Eliminat(int /*k*/, bool /*flag*/) {
    if (isEliminat) return 0;
    special::burst(*this, Pool::GrassBomb);
    switch (sort) {
        case SortType::Coat2:
            AudioMgr::Instance().PlaySFX(kBoxSound);
            Init(SortType::Coat, isFix, 0);
            return 1;
        case SortType::Coat:
            AudioMgr::Instance().PlaySFX(kBoxSound);
            Init(SortType::Default, isFix, 0);
            return 0;
        default:
            AudioMgr::Instance().PlaySFX(kBareSound);
            return lastLayer();
    }
}

int Chocolate::lastLayer() {
    // Leaving now: a second hit before the object is gone must not count the target again.
    isEliminat = true;
    special::countAndFly(*this);
    if (isPlace) {
        gameObject().SetActive(false);
        destroy(&gameObject());
        return 0;
    }
    special::leaveBoard(*this);
    GameManager& gm = GameManager::Instance();
    int* onBoard = gm.SpecailBallNum.find(pieceKey(BallType::Chocolate, SortType::Coat));
    if (!onBoard) onBoard = gm.SpecailBallNum.find(pieceKey(BallType::Chocolate, SortType::Coat2));
    if (!onBoard) return 1;
    *onBoard -= 1;
    gm.DownSpecailBall(false);
    return 1;
}

}  // namespace wex
