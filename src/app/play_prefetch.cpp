#include "app/play_prefetch.h"

#include <string_view>

#include "foundation/ui/ui_manager.h"
#include "platform/assets/template_library.h"
#include "screens/popups/again_pop.h"
#include "screens/popups/no_step_pop.h"
#include "screens/popups/pass_pop.h"
#include "wallet/banner/withdraw_suc_panel.h"
#include "wallet/fly/flyer_place.h"
#include "wallet/fly/money_fly.h"
#include "wallet/largecash/large_cash_panel.h"
#include "wallet/largecash/large_cash_two_panel.h"
#include "wallet/piggy/piggy_bank_ui.h"
#include "wallet/sources/magic_fly.h"

namespace wex::app {

namespace {

std::string panel(std::string_view typeName) { return std::string(UIManager::path) + std::string(typeName); }
std::string flyer(std::string_view typeName) { return std::string(flyer_place::kFolder) + std::string(typeName); }

}  // namespace

std::vector<std::string> PlayTemplates() {
    return {
        // The HUD's flying envelope (its screen's "sources"), made on the HUD's first frame.
        panel(MagicFly::kTypeName),
        // A collected cash bubble: the first pop-up, then the progress pop-up of either variant,
        // whose collect flies coins (the flyer and the coin it spawns) into the HUD.
        panel(LargeCashPanel::kTypeName),
        panel(LargeCashTwoPanelB::kTypeName),
        panel(LargeCashTwoPanel::kTypeName),
        flyer(MoneyFly::kTypeName),
        flyer("Cash"),  // the coin the money flyer spawns (its template's mRes)
        // The cash banner the game start schedules.
        panel(WithdrawSucPanel::kTypeName),
        // Out of steps, and the ends of a level.
        panel(NoStepPop::kTypeName),
        panel(PassPop::kTypeName),
        panel(AgainPop::kTypeName),
        // The piggy bank a full pig or the HUD's button opens.
        panel(PiggyBankUI::kTypeName),
    };
}

void PrefetchPlayTemplates(World& world) {
    auto& templates = world.service<TemplateLibrary>();
    for (const std::string& path : PlayTemplates()) templates.prefetch(path);
}

}  // namespace wex::app
