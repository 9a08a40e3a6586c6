#pragma once
// InstallScreens: what the main scene's boot does for the screens layer, in its order.
//   1. Registers the HUD's components and the pop-ups it opens (registerHudComponents), so the
//      templates "Prefabs/UI/GamePanel" and "Prefabs/UI/NoStepPop" can be made.
//   2. Loads the level lookups (TableMgr, kept by the world as LevelTables) and binds them to the
//      player's progress; installs BoardLinks::scoreTable (TableMgr.GetScoreTable), with which
//      every level load selects its star scores.
//   3. Installs BoardLinks::showGamePanel: UIManager::Show<GamePanel>(UIType::Fixed), returning the
//      panel, which the level engine keeps as GameManager.gamePanel and talks to as its BoardHud.
//   4. Binds GamePanel::level to the running level: GameManager's RemainingSteps, LevelScore,
//      OverGame, SkipRewardTime, CurrentLevel and the loaded level's targets, the progress
//      record's UnlockLevel, and the star bar and star scores of the level lookups.
//
// Call it once the World exists and before the UI root starts: the root's start opens the level.
// Everything installed reaches the engine, the record and the lookups through the running World
// when used, so a later World is served as well.
#include "foundation/config/table_mgr.h"
#include "platform/scene/world.h"

// The level lookups the HUD reads: the main scene's one TableMgr (MainTables), loaded here when
// the start-up has not loaded it yet.
class LevelTables : public wex::Service {
public:
    explicit LevelTables(wex::World& world);
    wex::TableMgr& tables;
};

void InstallScreens(wex::World& world);
