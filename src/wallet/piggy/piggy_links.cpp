/*
 * Connects the piggy bank to the rest of the game by registering its panel's fields with the
 * component registry and filling static function links. The links hold plain functions or lambdas
 * without captures, so callers reach the data and the panel without including their headers.
 * InstallPiggyBank has to run before a link is used or the panel is built from its template.
 */
#include "wallet/piggy/piggy_links.h"

#include "foundation/ui/ui_manager.h"
#include "platform/assets/component_registry.h"
#include "screens/hud/hud_wallet.h"
#include "screens/main/main_panel.h"
#include "wallet/dormant/dormant_components.h"
#include "wallet/envelope/envelope_links.h"
#include "wallet/piggy/piggy_bank_data.h"
#include "wallet/piggy/piggy_bank_ui.h"

namespace {

void registerPiggyBankUI() {
    wex::ComponentRegistry::add<PiggyBankUI>([](PiggyBankUI& p, const wex::FieldReader& f) {
        // The quoted names are the keys looked up in the template data, so renaming a member must
        // leave its string unchanged.
        f.read("type", p.type);
        f.read("btnClose", p.btnClose);
        f.read("btnWD", p.btnWD);
        f.read("btnQuestion", p.btnQuestion);
        f.read("btnRecord", p.btnRecord);
        f.read("btnTomorrow", p.btnTomorrow);
        f.read("toggle03", p.toggle03);
        f.read("toggle05", p.toggle05);
        f.read("toggle1", p.toggle1);
        f.read("txtCash", p.txtCash);
        f.read("txtIcon", p.txtIcon);
    });
}

}  // namespace

void OpenPiggyBankUI() { UIManager::Instance().ShowPopUp<PiggyBankUI>().OnRefresh(); }

void InstallPiggyBank() {
    registerPiggyBankUI();
    registerDormantWithdrawComponents();
    auto& envelope = EnvelopeLinks::Get();
    // The lambdas look up the data when called, not at installation, so they hold no reference to
    // it.
    envelope.getPigIcon = [] { return PiggyBankData::Instance().GetPigIcon(); };
    envelope.updatePiggyBank = [](int add) { PiggyBankData::Instance().UpdatePiggyBank(add); };
    HudWallet::pigDeposit = [] { return PiggyBankData::Instance().pigData.deposit; };
    HudWallet::openPiggyBank = OpenPiggyBankUI;
    MainPanelLinks::openPiggyBank = OpenPiggyBankUI;
    PiggyBankData::ListenToHistory();
}
