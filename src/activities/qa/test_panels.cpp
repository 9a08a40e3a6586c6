/*
 * Connects the test panels to the rest of the game without callers having to include them:
 * templates find their fields through the registered readers, and the QA buttons and the
 * configuration manager reach the panels through link functions. The readers are registered first,
 * since building a panel from its template needs them. The links are plain assignments, so a
 * second install just replaces them with equal ones.
 */
#include "activities/qa/test_panels.h"

#include "activities/qa/ecpm_panel.h"
#include "activities/qa/game_qa_panel.h"
#include "activities/ui_input_fields.h"
#include "foundation/config/config_mgr_links.h"
#include "foundation/ui/ui_manager.h"
#include "platform/assets/component_registry.h"
#include "screens/qa/test_panel_links.h"

using wex::ComponentRegistry;
using wex::FieldReader;

namespace {

void registerPanels() {
    wex::activities::registerInputField();
    // The check keeps a repeated install from adding the same type twice.
    if (!ComponentRegistry::has(GameQAPanel::kTypeName))
        ComponentRegistry::add<GameQAPanel>([](GameQAPanel& p, const FieldReader& f) {
            // The quoted names are the keys looked up in the template, so renaming a member must
            // not change them unless the template changes too.
            f.read("type", p.type);
            f.read("CloseBtn_Button", p.CloseBtn_Button);
            f.read("Content", p.Content);
            f.read("Item", p.Item);
            f.read("addEcpmBtn", p.addEcpmBtn);
            f.read("mInputFill", p.mInputFill);
            f.read("addVedio", p.addVedio);
            f.read("vedioFill", p.vedioFill);
            f.read("itemTemplate", p.itemTemplate);
        });
    if (!ComponentRegistry::has(EcpmPanel::kTypeName))
        ComponentRegistry::add<EcpmPanel>([](EcpmPanel& p, const FieldReader& f) {
            f.read("type", p.type);
            f.read("exitBtn", p.exitBtn);
            f.read("hb", p.hb);
            f.read("pigText", p.pigText);
            f.read("lotfillPro", p.lotfillPro);
        });
}

}  // namespace

void InstallTestPanels() {
    registerPanels();
    TestPanelLinks::openTestPanel = [] { UIManager::Instance().ShowPopUp<GameQAPanel>(""); };
    auto& cfg = ConfigMgrLinks::Get();
    cfg.ecpmPanelShown = [] { return EcpmPanel::ShowPanel; };
    cfg.refrishEcpmPanel = [](float v, float h, float e, float r, float c, float coins, float fill, float rate) {
        // ShowPopUp returns the panel it opened, which is then filled; the eight floats are passed
        // by position, in the order RefrishUi declares them.
        UIManager::Instance().ShowPopUp<EcpmPanel>("").RefrishUi(v, h, e, r, c, coins, fill, rate);
    };
}
