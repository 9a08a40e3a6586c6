/*
 * Connects template data to the HUD: one function copies named template fields into a GamePanel
 * the caller supplies, the other registers EnergyBtn with the component registry so that templates
 * can carry it.
 */
#include "screens/hud/hud_prop_components.h"

#include "platform/assets/component_registry.h"
#include "screens/hud/energy_btn.h"
#include "screens/hud/game_panel.h"

// The strings are the keys looked up in the template and must match its spelling and case exactly,
// such as "TreasureBtn" beside "nextBtn"; renaming a C++ member does not require changing its key.
void readGamePanelHudFields(GamePanel& p, const wex::FieldReader& f) {
    f.read("topParent", p.topParent);
    f.read("bottomParent", p.bottomParent);
    f.read("cashText", p.cashText);
    f.read("cashBtn", p.cashBtn);
    f.read("diamondText", p.diamondText);
    f.read("diamondBtn", p.diamondBtn);
    f.read("addDiamond", p.addDiamond);
    f.read("pigText", p.pigText);
    f.read("pigBtn", p.pigBtn);
    f.read("largeCashBtn", p.largeCashBtn);
    f.read("pauseBtn", p.pauseBtn);
    f.read("qaBtn", p.qaBtn);
    f.read("signBtn", p.signBtn);
    f.read("nextBtn", p.nextBtn);
    f.read("TreasureBtn", p.TreasureBtn);
    f.read("stepBtn", p.stepBtn);
    f.read("bombBtn", p.bombBtn);
    f.read("refreshBtn", p.refreshBtn);
    f.read("stepText", p.stepText);
    f.read("bombText", p.bombText);
    f.read("refreshText", p.refreshText);
    f.read("propDirTran", p.propDirTran);
    f.read("maskBtn", p.maskBtn);
    f.read("EnergImg", p.EnergImg);
    f.read("EnergyPro", p.EnergyPro);
    f.read("topAnimPos", p.topAnimPos);
    f.read("animTime", p.animTime);
}

void registerHudPropComponents() {
    // The reader is empty because EnergyBtn takes no fields from the template.
    wex::ComponentRegistry::add<EnergyBtn>([](EnergyBtn&, const wex::FieldReader&) {});
}
