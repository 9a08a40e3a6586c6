/*
 * Teaches the template system to fill the shell's components and lets the level engine ask whether
 * the main screen is up. Each reader here copies template values into fields by name, so the
 * string keys have to match the names stored in the templates. InstallShell registers the types
 * first and then sets the hook, which reads the UI manager afresh on each call.
 */
#include "screens/main/shell_boot.h"

#include "foundation/ui/ui_manager.h"
#include "gameplay/level/level_end_links.h"
#include "platform/assets/component_registry.h"
#include "screens/loader/enter_game.h"
#include "screens/hud/treasure.h"
#include "screens/main/front_set_pop.h"
#include "screens/main/main_panel.h"
#include "screens/map/infinite_scroll_view.h"

using wex::ComponentRegistry;
using wex::FieldReader;

namespace {

void registerShellPanels() {
    // MainPanel stands for all three types below: once it is registered, none of them is added
    // again.
    if (ComponentRegistry::has(MainPanel::kTypeName)) return;
    // The type field is inherited from UIBase. ScreenFitPos has no entry, so a template cannot set
    // it and it starts at 0.
    ComponentRegistry::add<MainPanel>([](MainPanel& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("topParent", p.topParent);
        f.read("loveText", p.loveText);
        f.read("LoveCuntDown", p.LoveCuntDown);
        f.read("moneyText", p.moneyText);
        f.read("dimondText", p.dimondText);
        f.read("loveBtn", p.loveBtn);
        f.read("cashBtn", p.cashBtn);
        f.read("dimoneBtn", p.dimoneBtn);
        f.read("pauseBtn", p.pauseBtn);
        f.read("largeCashBtn", p.largeCashBtn);
        f.read("treasure", p.treasure);
        f.read("fastStartBtn", p.fastStartBtn);
        f.read("ccBtn", p.ccBtn);
        f.read("pigCoinBtn", p.pigCoinBtn);
        f.read("dayCashBtn", p.dayCashBtn);
        f.read("passLevelBtn", p.passLevelBtn);
        f.read("objectLotteryBtn", p.objectLotteryBtn);
        f.read("shareRedBtn", p.shareRedBtn);
        f.read("achiTaskBtn", p.achiTaskBtn);
        f.read("signBtn", p.signBtn);
        f.read("redBagTest", p.redBagTest);
        f.read("cashSucTestBtn", p.cashSucTestBtn);
        f.read("QaBtn", p.QaBtn);
        f.read("autoPosBtn", p.autoPosBtn);
    });
    ComponentRegistry::add<FrontSetPop>([](FrontSetPop& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("closeBtn", p.closeBtn);
        f.read("customerBtn", p.customerBtn);
        f.read("musicTog", p.musicTog);
        f.read("soundTog", p.soundTog);
        f.read("vibrateTog", p.vibrateTog);
        f.read("editionText", p.editionText);
        f.read("userId", p.userId);
        f.read("weiChatText", p.weiChatText);
        f.read("weiChatLoginBtn", p.weiChatLoginBtn);
        f.read("weiChatExitBtn", p.weiChatExitBtn);
        f.read("userXY", p.userXY);
        f.read("userZC", p.userZC);
    });
    ComponentRegistry::add<ServicePop>([](ServicePop& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("sureBtn", p.sureBtn);
        f.read("closeBtn", p.closeBtn);
    });
}

// The star-box icon, carried by the main screen's and the HUD's templates.
void registerTreasureIcon() {
    // Treasure needs its own check, as the one in registerShellPanels says nothing about this
    // type.
    if (ComponentRegistry::has(Treasure::kTypeName)) return;
    ComponentRegistry::add<Treasure>([](Treasure& t, const FieldReader& f) {
        f.read("IsGamePass", t.IsGamePass);
        f.read("Numtext", t.Numtext);
        f.read("pro", t.pro);
        f.read("animator", t.animator);
        f.read("tipText", t.tipText);
        f.read("effectTran", t.effectTran);
        f.read("dirText", t.dirText);
    });
}

}  // namespace

void registerShellComponents() {
    registerShellPanels();
    registerTreasureIcon();
    registerMapComponents();
    registerEnterGame();
}

void InstallShell() {
    registerShellComponents();
    // The lambda captures no panel, so a main screen created after this call is still found.
    wex::LevelEndLinks::Get().mainScreen = [] {
        using S = wex::LevelEndLinks::MainScreen;
        MainPanel* panel = UIManager::Instance().GetBase<MainPanel>();
        if (!panel) return S::Missing;
        // Hidden means the panel exists but it or a parent is inactive; Missing means it was not
        // found at all.
        return panel->gameObject().activeInHierarchy() ? S::Active : S::Hidden;
    };
}
