/*
 * Makes the wallet's components loadable from templates and opens the envelope pop-ups to callers
 * that know just BridgeLinks. Registration pairs each component with a function that copies named
 * template fields into its members. The installed links then show a pop-up through UIManager and
 * pass the caller's values to its OnOpen. The two functions are separate: one concerns building
 * the panels, the other reaching them.
 */
#include "wallet/envelope/wallet_components.h"

#include "bridge/bridge_links.h"
#include "foundation/ui/ui_manager.h"
#include "platform/assets/component_registry.h"
#include "wallet/envelope/open_red_popup3.h"
#include "wallet/envelope/panel_parts.h"
#include "wallet/envelope/red_two_popup.h"
#include "wallet/fly/coin_fly.h"
#include "wallet/fly/money_fly.h"

using wex::ComponentRegistry;
using wex::FieldReader;

namespace {

// One reader serves the four flyers because each has members called `mRes` and `mParent`; a flyer
// with further template fields needs its own registration.
template <class F>
void addFlyer() {
    ComponentRegistry::add<F>([](F& fly, const FieldReader& f) {
        f.read("mRes", fly.mRes);
        f.read("mParent", fly.mParent);
    });
}

}  // namespace

void registerWalletComponents() {
    addFlyer<RedFly>();
    addFlyer<PigFly>();
    addFlyer<LoveFly>();
    addFlyer<MoneyFly>();
    // The quoted names are the keys used in the template, odd spellings included. Renaming a
    // member here is harmless, but changing a string breaks its tie to the template. A new
    // template part needs a line here as well as its member.
    ComponentRegistry::add<OpenRedPopup3>([](OpenRedPopup3& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("btnOpen", p.btnOpen);
        f.read("btnOpen2", p.btnOpen2);
        f.read("parent", p.parent);
        f.read("btnClose", p.btnClose);
        f.read("btnClose2", p.btnClose2);
        f.read("withDrawlBtn", p.withDrawlBtn);
        f.read("defult", p.defult);
        f.read("big", p.big);
        f.read("bs", p.bs);
        f.read("down", p.down);
        f.read("msgPage", p.msgPage);
        f.read("imgEffet", p.imgEffet);
        f.read("imgCan", p.imgCan);
        f.read("imgCan2", p.imgCan2);
        f.read("hbType", p.hbType);
        f.read("fillPro", p.fillPro);
        f.read("txtNeed", p.txtNeed);
        f.read("txtMore", p.txtMore);
        f.read("fillText", p.fillText);
        f.read("showText", p.showText);
        f.read("passLevelSp", p.passLevelSp);
        f.read("weakeUpSp", p.weakeUpSp);
    });
    // Covers the template parts alone. Values of the current opening, such as the reward and the
    // callbacks, come from OnOpen.
    ComponentRegistry::add<RedTwoPopup>([](RedTwoPopup& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("btnClose", p.btnClose);
        f.read("btnClose2", p.btnClose2);
        f.read("btnDouble", p.btnDouble);
        f.read("btnWD", p.btnWD);
        f.read("txtAdd", p.txtAdd);
        f.read("txtHave", p.txtHave);
        f.read("txtPro", p.txtPro);
        f.read("txtPigAdd", p.txtPigAdd);
        f.read("txtMore", p.txtMore);
        f.read("txt1", p.txt1);
        f.read("imgPro", p.imgPro);
        f.read("imgCan", p.imgCan);
        f.read("imgCan2", p.imgCan2);
        f.read("pigAdd", p.pigAdd);
        f.read("effect", p.effect);
        f.read("effetTW", p.effetTW);
        f.read("downPro", p.downPro);
        f.read("up", p.up);
    });
}

void InstallEnvelopeLinks() {
    auto& links = BridgeLinks::Get();
    // ShowPopUp comes first because it supplies the panel that OnOpen fills. This route sets no
    // multiplier, so the envelope shows the plain "any video" text unless `mulit` was set
    // beforehand.
    links.openRedPopup3.open = [](const std::string& videoId, int coins, std::function<void()> onOpen,
                                  std::function<void()> onClose) {
        UIManager::Instance().ShowPopUp<OpenRedPopup3>().OnOpen(videoId, coins, std::move(onOpen), std::move(onClose),
                                                                0);
    };
    // Looks the pop-up up without showing it, and does nothing when there is none.
    links.openRedPopup3.hideDefault = [] {
        if (auto* pop = UIManager::Instance().GetBase<OpenRedPopup3>()) pop->HideTransObj();
    };
    // The null double callback makes the refresh hide the double button, so envelopes opened this
    // way offer no doubling. The amount becomes a float, which holds whole coins exactly up to
    // 16777216.
    links.redTwoPopup.open = [](float progress, int amount, const std::string& id, std::function<void()> onClose,
                                bool addPig) {
        UIManager::Instance().ShowPopUp<RedTwoPopup>().OnOpen(progress, static_cast<float>(amount), id,
                                                              std::move(onClose), nullptr, addPig);
    };
    // Turns off the effect that OnOpen switches on; the next opening shows it again.
    links.redTwoPopup.hideEffect = [] {
        if (auto* pop = UIManager::Instance().GetBase<RedTwoPopup>()) envelope_parts::SetShown(pop->effect, false);
    };
}
