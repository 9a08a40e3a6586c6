/*
 * Hands the HUD a set of callbacks that look up the GameManager singleton when they run, so
 * nothing of the engine is cached here.
 */
#include "screens/hud/hud_level_props.h"

#include "gameplay/level/game_manager.h"
#include "gameplay/props/magic_bottle.h"
#include "platform/core/log.h"

using wex::GameManager;

void bindHudPropsLevel(HudLevel& l) {
    // Returns the address of the live value, so the caller sees later changes and can write
    // through it.
    l.EliminatPower = [] { return &GameManager::Instance().EliminatPower; };
    l.DiamondSub = [] { return &GameManager::Instance().DiamondSub; };
    l.MeteorBombing = [](wex::Vec2 at) { GameManager::Instance().MeteorBombing(at); };
    l.AdjacentPos = [](bool change) { GameManager::Instance().AdjacentPos(change); };
    l.DestoryLevel = [] { GameManager::Instance().DestoryLevel(); };
    l.SetCurrentLevel = [](int level) { GameManager::Instance().CurrentLevel = level; };
    l.RomdRangBallPos = [] { return GameManager::Instance().RomdRangBallPos(); };
    l.AdoptMagicBottle = [](wex::Transform& bottle) {
        GameManager& gm = GameManager::Instance();
        if (wex::Transform* parent = gm.allBallParent.get()) bottle.setParent(parent, true);
        auto* magic = bottle.GetComponent<wex::MagicBottle>();
        // Checked before Init and before the bottle joins magicBottles, so that list gets no null
        // entry from here.
        if (!magic) {
            wex::log::error("the \"MagicBottle\" template carries no MagicBottle; the bottle is not placed");
            return;
        }
        magic->Init(std::nullopt);
        gm.magicBottles.emplace_back(magic);
    };
}
