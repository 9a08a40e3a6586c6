/*
 * Connects two wallet pop-ups to the templates they are built from and to the code that opens
 * them. Registration ties template field names to component members, and the install step then
 * fills function links that the main panel and the board pieces call, so those need no include of
 * the wallet's classes. Until the install has run, these links do not lead to the wallet.
 */
#include "wallet/seven_share_links.h"

#include "foundation/ui/ui_manager.h"
#include "gameplay/pieces/piece_links.h"
#include "platform/assets/component_registry.h"
#include "screens/main/main_panel.h"
#include "wallet/seven/seven_withdraw_panel.h"
#include "wallet/sharered/share_red_data_manger.h"
#include "wallet/sharered/share_red_panel.h"

using wex::ComponentRegistry;
using wex::FieldReader;

// The quoted strings are the names looked up in the template data. A member can be renamed freely,
// but changing its string breaks the tie to existing templates.
void registerSevenShareComponents() {
    using sharered::DiamondsType;
    // Lets a template name a gem colour in words, as Shareitem's diamondsType field below needs:
    // "red" stands for DiamondsType::red.
    ComponentRegistry::addEnum<DiamondsType>({{"cyan", DiamondsType::cyan},
                                              {"purple", DiamondsType::purple},
                                              {"yellow", DiamondsType::yellow},
                                              {"red", DiamondsType::red},
                                              {"blue", DiamondsType::blue},
                                              {"colorful", DiamondsType::colorful}});
    ComponentRegistry::add<SevenWithdrawPanel>([](SevenWithdrawPanel& p, const FieldReader& f) {
        // `type` is not declared in SevenWithdrawPanel itself but inherited, so it has to be read
        // here along with the panel's own fields.
        f.read("type", p.type);
        f.read("CloseBtn", p.CloseBtn);
        f.read("GoToBtn", p.GoToBtn);
        f.read("GotBtn", p.GotBtn);
        f.read("NoActiveBtn", p.NoActiveBtn);
        f.read("WithdrawBtn", p.WithdrawBtn);
        f.read("testBtn", p.testBtn);
        f.read("MSlidercontrol", p.MSlidercontrol);
        f.read("TaskDir", p.TaskDir);
        f.read("RemainTime", p.RemainTime);
        f.read("MHorizontalSlider", p.MHorizontalSlider);
        f.read("mItems", p.mItems);
    });
    ComponentRegistry::add<Shareitem>([](Shareitem& s, const FieldReader& f) {
        f.read("numText", s.numText);
        f.read("diamondsType", s.diamondsType);
    });
    ComponentRegistry::add<ShareRedPanel>([](ShareRedPanel& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("exitBtn", p.exitBtn);
        f.read("goBtn", p.goBtn);
        f.read("withdrawalBtn", p.withdrawalBtn);
        f.read("yesterdayBtn", p.yesterdayBtn);
        f.read("quesBtn1", p.quesBtn1);
        f.read("quesBtn2", p.quesBtn2);
        f.read("testBtn", p.testBtn);
        f.read("totalCash", p.totalCash);
        f.read("todayCash", p.todayCash);
        f.read("percapita", p.percapita);
        f.read("nextDamind", p.nextDamind);
        f.read("mlist", p.mlist);
    });
}

void InstallSevenWithdrawAndDividendGem() {
    registerSevenShareComponents();
    // The links capture nothing and go through UIManager at each call, so no pointer to a panel is
    // kept between openings.
    MainPanelLinks::openSevenWithdraw = [] { UIManager::Instance().ShowPopUp<SevenWithdrawPanel>(); };
    MainPanelLinks::openShareRed = [] { UIManager::Instance().ShowPopUp<ShareRedPanel>(); };
    // The manager is fetched inside the call, so installing the link does not load the gem record;
    // the first cleared gem or the panel does.
    wex::PieceLinks::Get().addDiamonds = [](int type, int n) { ShareRedDataManger::Instance().AddDiamonds(type, n); };
}
