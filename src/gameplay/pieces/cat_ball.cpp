#include "gameplay/pieces/cat_ball.h"

#include <string>

#include "foundation/pool/pool.h"
#include "gameplay/effects/dynamic_mgr.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/pieces/piece_links.h"
#include "gameplay/pieces/special_piece.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"

namespace wex {

int CatBall::Eliminat(int /*k*/, bool /*needAddPower*/) {
    if (isEliminat) return 0;
    isEliminat = true;
    const Vec3 at = transform().position();
    PieceLinks& links = PieceLinks::Get();
    Transform* button = links.catButton ? links.catButton() : nullptr;
    if (button)
        DynamicMgr::Instance().WordPosFlyUI(std::string(kSprite), at, button->position().xy());
    else
        PieceLinks::missing("GamePanel.CatBtn (the cat flight's end)");
    PieceLinks::call(links.catCollected, "CatManager (the cat tasks' count of a cleared cat)");
    Pool::Instance().Despawn(Pool::Ball_PoolName, &transform());
    special_piece::spawnEffect(Pool::BallEnimlit, at);
    return 0;
}

bool CatBall::DropOne() {
    GameManager& gm = GameManager::Instance();
    Transform* parent = gm.level ? gm.level->AllBallParent.get() : nullptr;
    if (!parent) {
        log::warning("CatBall.DropOne: no level is loaded; no cat");
        return false;
    }
    Transform& t = Pool::Instance().Spawn(Pool::Ball_PoolName, Pool::Cat);
    Ball* cat = t.GetComponent<Ball>();
    if (!cat) throw GameError("pool template " + std::string(Pool::Cat) + " carries no Ball");
    cat->isEliminat = false;
    t.setParent(parent);
    t.gameObject().SetActive(true);
    t.setPosition(gm.RomdDownPos());
    return true;
}

}  // namespace wex
