// The HUD's sign-in shortcut: signBtn opens the sign-in panel, and 3 s after the HUD first starts
// the daily pop-ups are offered once per app run (from unlocked level 6 on, while no tutorial
// step shows).
#include "gameplay/level/not_built.h"
#include "gameplay/progress/data_manager.h"
#include "platform/time/timer_service.h"
#include "screens/hud/game_panel.h"
#include "screens/hud/hud_sign_links.h"

void GamePanel::StartSignShortcut() {
    if (wex::Button* b = signBtn.get()) b->onClick().addListener([] {
            if (HudSignLinks::openSignPanel)
                HudSignLinks::openSignPanel();
            else
                wex::linkNotInstalled("HudSignLinks.openSignPanel (SignPanel)");
        });
    wex::timers().after(kDailyPopDelay, [] {
        if (wex::DataManager::Instance().data.UnlockLevel <= kDailyPopAfterLevel) return;
        // Until the tutorial driver exists no step can be showing.
        wex::notBuiltYet("GuideMgr.IsShowGuide (the HUD's daily pop-up waits while a tutorial step shows)");
        wex::timers().after(0, [] {
            if (HudSignLinks::dailyShowSignPanel)
                HudSignLinks::dailyShowSignPanel();
            else
                wex::linkNotInstalled("HudSignLinks.dailyShowSignPanel (ShowDailyInfoDataControl.DailyShowSignPanel)");
        });
    }, wex::Ref<GamePanel>(this));
}
