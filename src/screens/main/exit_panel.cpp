/*
 * Asks for the exit ad before showing the panel, and wires its two buttons in Start().
 * Registration also installs the link through which progress code opens the pop-up.
 */
#include "screens/main/exit_panel.h"

#include "bridge/game_ad_control.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/progress/progress_links.h"
#include "platform/assets/component_registry.h"
#include "platform/core/log.h"

void ExitPanel::Show() {
    GameADControl::Instance().ExitInit();
    UIBase::Show();
}

void ExitPanel::Start() {
    if (auto* b = exitBtn.get())
        b->onClick().addListener([] {
            // Read at the tap, so the hook may be installed after the panel starts; without it the
            // tap just logs.
            if (quitApplication)
                quitApplication();
            else
                wex::log::warning("ExitPanel: no application to quit");
        });
    if (auto* b = noBtn.get()) b->onClick().addListener([this] { Hide(); });
}

void registerExitPanel() {
    wex::ComponentRegistry::add<ExitPanel>([](ExitPanel& p, const wex::FieldReader& f) {
        f.read("type", p.type);
        f.read("exitBtn", p.exitBtn);
        f.read("noBtn", p.noBtn);
    });
    wex::ProgressLinks::Get().openExitPanel = [] { UIManager::Instance().ShowPopUp<ExitPanel>(""); };
}
