/*
 * Puts the large-cash meter and pop-ups behind link slots that the HUD, the main screen, the pass
 * pop-up and the board call. Registration runs first and gives ComponentRegistry one reader for
 * each pop-up, which fills the members from template fields looked up by name. The links then
 * store small lambdas. These find the meter or the cash-bubble flow when they are called, so
 * installing them does not create the meter.
 */
#include "wallet/largecash/large_cash_links.h"

#include "foundation/ui/ui_manager.h"
#include "gameplay/level/board_links.h"
#include "platform/assets/component_registry.h"
#include "platform/scene/game_object.h"
#include "screens/hud/game_panel.h"
#include "screens/hud/hud_wallet.h"
#include "screens/main/main_panel.h"
#include "screens/popups/pass_pop.h"
#include "wallet/fly/wallet_hud_links.h"
#include "wallet/largecash/cash_bubble_reward.h"
#include "wallet/largecash/large_cash_data_control.h"
#include "wallet/largecash/large_cash_panel.h"
#include "wallet/largecash/large_cash_two_panel.h"

using wex::ComponentRegistry;
using wex::FieldReader;

namespace {

template <class P>
void addProgressPanel() {
    // One reader serves both progress pop-ups because the members it fills are inherited. The
    // strings are template keys, so renaming a member must leave its string unchanged.
    ComponentRegistry::add<P>([](P& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("addPrt", p.addPrt);
        f.read("moneyAdd", p.moneyAdd);
        f.read("totalMoney", p.totalMoney);
        f.read("moneyLast", p.moneyLast);
        f.read("mSliderControl", p.mSliderControl);
        f.read("weiChatBtn", p.weiChatBtn);
        f.read("getBtn", p.getBtn);
        f.read("exitBtn", p.exitBtn);
        f.read("jinbiEffect", p.jinbiEffect);
    });
}

// A pop-up that is on screen (shown and not on its way out).
bool onScreen(const UIBase* panel) {
    // The tests run left to right, so a null panel or one without a canvas group counts as off
    // screen and is not dereferenced.
    return panel && panel->gameObject().activeInHierarchy() && panel->canvasGroup &&
           panel->canvasGroup->interactable();
}

template <class P>
void hideIfShown() {
    if (P* p = UIManager::Instance().GetBase<P>(); onScreen(p)) UIManager::Instance().Hide<P>();
}

}  // namespace

void registerLargeCashComponents() {
    ComponentRegistry::add<LargeCashPanel>([](LargeCashPanel& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("awardNum", p.awardNum);
        f.read("icon", p.icon);
        f.read("openBtn", p.openBtn);
        f.read("closeBtn", p.closeBtn);
    });
    addProgressPanel<LargeCashTwoPanel>();
    addProgressPanel<LargeCashTwoPanelB>();
}

void InstallLargeCash() {
    registerLargeCashComponents();
    // Captures nothing and is copied into each link, so the links stay valid after this function
    // returns.
    auto meter = [] { return &LargeCashDataControl::Instance(); };
    wex::BoardLinks::Get().openLargeCashReward = [] { cash_bubble::RewardCash(); };
    // Hands out the address of the meter's own member, so the HUD works on live state and not on a
    // copy.
    HudWallet::LargeCash = [meter] { return &meter()->largeCash; };
    HudWallet::openLargeCash = [] { cash_bubble::OpenFromHud(); };
    MainPanelLinks::largeCash = [meter] { return &meter()->largeCash; };
    MainPanelLinks::openLargeCash = [] { cash_bubble::OpenFromMain(); };
    MainPanelLinks::bigRedTest = [] { cash_bubble::BigRedTest(); };
    PassPopLinks::getLargeCoin = [meter] { return meter()->GetLargeCoin(); };
    auto& hud = WalletHudLinks::Get();
    hud.largeCashTotal = [meter] { return meter()->mData.totalNum; };
    hud.addLargeCash = [meter](float yuan) { meter()->AddFromFlight(yuan); };
    GamePanel::levelEnd.hideLargeCash = [] {
        // LargeCashTwoPanelB is left as it is by this link.
        hideIfShown<LargeCashPanel>();
        hideIfShown<LargeCashTwoPanel>();
    };
}
