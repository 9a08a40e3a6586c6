/*
 * Connects the tutorial to the HUD through callbacks stored in static hooks, each of which looks
 * up its target only when it runs. Skipping works on state instead: it completes the guide steps
 * and then empties the picture-guide list in the saved progress.
 */
#include "screens/tutorial/tutorial_boot.h"

#include "foundation/ui/ui_manager.h"
#include "gameplay/progress/data_manager.h"
#include "screens/hud/game_panel.h"
#include "screens/hud/hud_sign_links.h"
#include "screens/tutorial/guide_map_panel.h"
#include "screens/tutorial/guide_mgr.h"
#include "screens/tutorial/guide_panel.h"

void InstallTutorial() {
    registerGuidePanel();
    registerGuideMapPanel();
    GamePanel::levelEnd.ShowGuide = [] { GuideMgr::GamePanelShowGuide(); };
    GamePanel::levelEnd.showGuideMap = [] { UIManager::Instance().Show<GuideMapPanel>(UIType::PopUp); };
    // The HUD's daily pop-ups wait while a tutorial step is on screen.
    HudSignLinks::isShowGuide = [] { return GuideMgr::Instance().IsShowGuide; };
}

void SkipTutorial() {
    GuideMgr::Instance().SkipAll();
    auto& data = wex::DataManager::Instance();
    // Emptied before the save below, so that the stored progress has no entry left either.
    data.data.NeedGudieMap.clear();
    data.SaveGameData();
}
