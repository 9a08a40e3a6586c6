/*
 * Registers a reader that fills a GamePanel from a template's named fields, so the panel's methods
 * find their images, texts and buttons bound. The in-level prop components are registered before
 * it, and the pop-ups and the main screen after it, so one call covers the HUD and the screens
 * reached from it.
 */
#include "screens/hud/hud_components.h"

#include "platform/assets/component_registry.h"
#include "screens/hud/game_panel.h"
#include "screens/hud/hud_prop_components.h"
#include "screens/main/shell_boot.h"
#include "screens/popups/popup_components.h"

using wex::ComponentRegistry;
using wex::FieldReader;

void registerHudComponents() {
    registerHudPropComponents();
    ComponentRegistry::add<GamePanel>([](GamePanel& p, const FieldReader& f) {
        // Each quoted name is the key looked up in the template, so it has to match the template's
        // spelling exactly, odd forms included.
        f.read("type", p.type);
        f.read("levelText", p.levelText);
        f.read("RemainingStepsText", p.RemainingStepsText);
        f.read("PassParent", p.PassParent);
        f.read("SorePro", p.SorePro);
        f.read("SorePro2", p.SorePro2);
        f.read("scoreFull", p.scoreFull);
        f.read("threeStar", p.threeStar);
        f.read("RewardSkip", p.RewardSkip);
        f.read("energybtn", p.energybtn);
        f.read("CatBtn", p.CatBtn);
        f.read("propBtn", p.propBtn);
        f.read("propParent", p.propParent);
        // A further group of the panel's fields is read by this helper, from the same reader.
        readGamePanelHudFields(p, f);
        // The level start banner and the bonus phase.
        f.read("startPop", p.startPop);
        f.read("topTip", p.topTip);
        f.read("startTraget", p.startTraget);
        f.read("orginStartPos", p.orginStartPos);
        f.read("tartgerStartPos", p.tartgerStartPos);
        f.read("HF", p.HF);
        f.read("funTime", p.funTime);
        f.read("signBtn", p.signBtn);
        f.read("floatParent", p.floatParent);
    });
    registerPopupComponents();
    registerShellComponents();  // the main screen, which the next button opens
}
