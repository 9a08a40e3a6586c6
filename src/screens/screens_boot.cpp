/*
 * Builds the callbacks through which the screens read the level engine, the level tables and the
 * saved progress. InstallScreens registers the component readers, creates the LevelTables service,
 * and then sets the board links and GamePanel::level. LevelTables binds a progress source to the
 * shared table manager, and levelTables() fetches that service from the current world at each use.
 */
#include "screens/screens_boot.h"

#include "foundation/ui/ui_manager.h"
#include "gameplay/level/board_links.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/level/level_end_links.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/progress/game_data.h"
#include "gameplay/progress/main_tables.h"
#include "screens/hud/game_panel.h"
#include "screens/hud/hud_components.h"
#include "screens/hud/hud_level_props.h"
#include "screens/hud/piece_hud_links.h"
#include "screens/main/shell_boot.h"
#include "screens/popups/pass_pop.h"
#include "screens/tutorial/tutorial_boot.h"

namespace {

using wex::GameManager;

wex::TableMgr& levelTables() {
    return wex::World::current().service<LevelTables>().tables;
}

wex::GameData& progress() {
    return wex::DataManager::Instance().data;
}

// The fields are functions rather than values, so a lookup sees progress as it stands when asked:
// an UnlockLevel raised from 4 to 5 after boot counts at the next lookup, without binding again.
wex::LevelProgressSource progressSource() {
    wex::LevelProgressSource s;
    s.UnlockLevel = [] { return progress().UnlockLevel; };
    s.TicketLevel = [] { return progress().TicketLevel; };
    s.NeedGudieMap = [] { return progress().NeedGudieMap; };
    s.GemLevel = [] { return progress().GemLevel; };
    s.CurrentLevel = [] { return GameManager::Instance().CurrentLevel; };
    return s;
}

HudLevel runningLevel() {
    HudLevel l;
    l.RemainingSteps = [] { return &GameManager::Instance().RemainingSteps; };
    l.LevelScore = [] { return &GameManager::Instance().LevelScore; };
    l.OverGame = [] { return GameManager::Instance().OverGame; };
    l.SkipRewardTime = [] { GameManager::Instance().SkipRewardTime(); };
    l.CurrentLevel = [] { return GameManager::Instance().CurrentLevel; };
    l.UnlockLevel = [] { return progress().UnlockLevel; };
    // Null means that no level is loaded. Otherwise the pointer leads into the level's own list
    // and must not be kept beyond that level.
    l.targets = []() -> const std::vector<wex::ClearanceCondition>* {
        const wex::LevelSetting* level = GameManager::Instance().level.get();
        return level ? &level->cc : nullptr;
    };
    l.GetStarPro = [](int score) { return levelTables().GetStarPro(score); };
    l.starScores = []() -> std::optional<std::array<int, 3>> {
        const auto& star = levelTables().star;
        if (!star) return std::nullopt;
        return std::array<int, 3>{star->onestar(), star->twostar(), star->threestar()};
    };
    return l;
}

}  // namespace

LevelTables::LevelTables(wex::World&) : tables(wex::MainTables::Get()) {
    // A loaded StarScore table is taken as the sign that the whole set is loaded, and Init is then
    // skipped. The progress source is bound in both cases.
    if (!tables.tableStore().loaded<wex::StarScore>()) tables.Init();
    tables.SetProgress(progressSource());
}

void InstallScreens(wex::World& world) {
    registerHudComponents();
    InstallShell();
    // Asking for the service constructs it, so the tables are ready before the callbacks below can
    // be used; the returned reference is not needed.
    world.service<LevelTables>();

    wex::BoardLinks& links = wex::BoardLinks::Get();
    links.scoreTable = [](int level) { levelTables().GetScoreTable(level); };
    links.showGamePanel = []() -> wex::BoardHud* {
        UIManager& ui = UIManager::Instance();
        ui.Show<GamePanel>(UIType::Fixed);
        return ui.GetBase<GamePanel>();
    };
    GamePanel::level = runningLevel();
    // Must follow the assignment above, since it works on the filled GamePanel::level.
    bindHudPropsLevel(GamePanel::level);
    InstallPieceHudLinks();
    InstallHudLevelEnd();
    InstallTutorial();
    wex::LevelEndLinks::Get().showPassPop = [] { UIManager::Instance().Show<PassPop>(UIType::PopUp); };
}
