#include "screens/hud/hud_level_props.h"

#include "gameplay/level/game_manager.h"
#include "gameplay/level/not_built.h"

using wex::GameManager;

void bindHudPropsLevel(HudLevel& l) {
    l.EliminatPower = [] { return &GameManager::Instance().EliminatPower; };
    l.DiamondSub = [] { return &GameManager::Instance().DiamondSub; };
    l.MeteorBombing = [](wex::Vec2 at) { GameManager::Instance().MeteorBombing(at); };
    l.AdjacentPos = [](bool) { wex::notBuiltYet("GameManager.AdjacentPos (the colour sort regrouping the board)"); };
    l.DestoryLevel = [] { GameManager::Instance().DestoryLevel(); };
    l.SetCurrentLevel = [](int level) { GameManager::Instance().CurrentLevel = level; };
    l.RomdRangBallPos = [] { return GameManager::Instance().RomdRangBallPos(); };
    l.AdoptMagicBottle = [](wex::Transform& bottle) {
        GameManager& gm = GameManager::Instance();
        if (wex::Transform* parent = gm.allBallParent.get()) bottle.setParent(parent, true);
        // The bottle's own component (MagicBottle) is not on this board yet; its object stands in.
        gm.magicBottles.emplace_back(&bottle);
        wex::notBuiltYet("MagicBottle.Init (the landed bottle becoming a tappable prop)");
    };
}
