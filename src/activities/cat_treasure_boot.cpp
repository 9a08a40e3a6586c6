/*
 * Connects the cat panel and the treasure pop-up to the rest of the app. The registered readers
 * copy a template's named references into each component's members, and the link functions let
 * screens open the panels through ActivityPanelLinks without including their classes. Installing
 * only stores lambdas, so no panel is made until a link is called.
 */
#include "activities/cat_treasure_boot.h"

#include "activities/cat/cat_panel.h"
#include "screens/hud/treasure.h"
#include "activities/treasure/treasure_pop.h"
#include "foundation/ui/ui_manager.h"
#include "platform/assets/component_registry.h"
#include "platform/scene/game_object.h"
#include "screens/activity_panel_links.h"

using wex::ComponentRegistry;
using wex::FieldReader;

namespace {

void registerComponents() {
    // Each string is the key read from the template, so it must stay in step with the template
    // even if the member is renamed.
    ComponentRegistry::add<CatPanel>([](CatPanel& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("BX", p.BX);
        f.read("closeBtn", p.closeBtn);
        f.read("task1Btn", p.task1Btn);
        f.read("task2Btn", p.task2Btn);
        f.read("moneyText", p.moneyText);
        f.read("task1", p.task1);
        f.read("task2", p.task2);
        f.read("nowTask1", p.nowTask1);
        f.read("nowTask2", p.nowTask2);
        f.read("pro", p.pro);
        f.read("hb1", p.hb1);
        f.read("hb2", p.hb2);
        f.read("CatM1", p.CatM1);
        f.read("CatM2", p.CatM2);
    });
    ComponentRegistry::add<TreasurePop>([](TreasurePop& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("openBtn", p.openBtn);
        f.read("doubleBtn", p.doubleBtn);
        f.read("happyBtn", p.happyBtn);
        f.read("addText", p.addText);
        f.read("starClose", p.starClose);
        f.read("starOpen", p.starOpen);
        f.read("challengeClose", p.challengeClose);
        f.read("challengeOpen", p.challengeOpen);
    });
}

}  // namespace

void InstallCatTreasure() {
    registerComponents();
    ActivityPanelLinks::openCatPanel = [] { UIManager::Instance().ShowPopUp<CatPanel>(""); };
    ActivityPanelLinks::showTreasurePop = [](TreasureType type) {
        UIManager::Instance().Show<TreasurePop>(UIType::PopUp, type);
    };
    ActivityPanelLinks::openStarChest = [](float yuan) {
        UIManager& ui = UIManager::Instance();
        ui.Show<TreasurePop>(UIType::PopUp, TreasureType::Starlight);
        // The pop-up is looked up only after Show, and the amount is handed over before OpenFunTow
        // runs; without an instance both steps are skipped.
        if (TreasurePop* pop = ui.GetBase<TreasurePop>()) {
            pop->RefrehData(0, yuan);
            pop->OpenFunTow();
        }
    };
}
