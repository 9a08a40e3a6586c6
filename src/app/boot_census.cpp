/*
 * Builds one flat list describing the function slots that join the program's layers. A local
 * collector is handed from table to table: larger tables write their own entries through their
 * census functions, while single slots are added here by name. Some tables are reached through a
 * shared instance and others through static members, but all of them report into the same
 * collector. Nothing is installed or called along the way, so the result shows only how things
 * stand at the moment of asking.
 */
#include "app/boot_census.h"

#include "screens/tutorial/guide_links.h"
#include "activities/lottery/order_system_control.h"
#include "bridge/bridge_links.h"
#include "foundation/audio/audio_mgr.h"
#include "foundation/config/config_mgr_links.h"
#include "foundation/ui/ui_root.h"
#include "gameplay/level/board_links.h"
#include "gameplay/level/level_end_links.h"
#include "gameplay/pieces/piece_links.h"
#include "gameplay/progress/main_tables.h"
#include "gameplay/progress/progress_links.h"
#include "gameplay/progress/time_mgr.h"
#include "screens/activity_panel_links.h"
#include "screens/hud/game_panel.h"
#include "screens/hud/envelope_source_links.h"
#include "screens/hud/hud_sign_links.h"
#include "screens/hud/hud_wallet.h"
#include "screens/main/exit_panel.h"
#include "screens/main/main_panel.h"
#include "foundation/core/time_extension_links.h"
#include "screens/popups/pass_pop.h"
#include "screens/popups/topup_links.h"
#include "screens/qa/test_panel_links.h"
#include "wallet/envelope/envelope_links.h"
#include "wallet/fly/wallet_hud_links.h"
#include "wallet/seven/seven_withdraw_data_mgr.h"
#include "wallet/sharered/share_red_panel.h"

namespace wex::app {

std::vector<LinkState> bootCensus() {
    LinkCensus c;
    BridgeLinks::Get().census(c.table("BridgeLinks"));
    ConfigMgrLinks::Get().census(c.table("ConfigMgrLinks"));
    AudioMgr::census(c.table("AudioMgr"));
    // The label is a plain string that nothing ties to the C++ name: this table is reached through
    // MainTables but listed as TableMgr.progress. Renaming a class therefore leaves its label as
    // it was.
    MainTables::Get().progress().census(c.table("TableMgr.progress"));
    BoardLinks::Get().census(c.table("BoardLinks"));
    LevelEndLinks::Get().census(c.table("LevelEndLinks"));
    PieceLinks::Get().census(c.table("PieceLinks"));
    ProgressLinks::Get().census(c.table("ProgressLinks"));
    // GamePanel holds two separate tables, so each gets its own label to keep their entries apart.
    GamePanel::level.census(c.table("GamePanel.level"));
    GamePanel::levelEnd.census(c.table("GamePanel.levelEnd"));
    HudWallet::census(c.table("HudWallet"));
    HudSignLinks::census(c.table("HudSignLinks"));
    PassPopLinks::census(c.table("PassPopLinks"));
    EnvelopeLinks::Get().census(c.table("EnvelopeLinks"));
    GuideLinks::Get().census(c.table("GuideLinks"));
    WalletHudLinks::Get().census(c.table("WalletHudLinks"));
    OrderSystemControl::Levels.census(c.table("OrderSystemControl.Levels"));
    MainPanelLinks::census(c.table("MainPanelLinks"));
    TopUpLinks::census(c.table("TopUpLinks"));
    EnvelopeSourceLinks::census(c.table("EnvelopeSourceLinks"));
    ActivityPanelLinks::census(c.table("ActivityPanelLinks"));
    TestPanelLinks::census(c.table("TestPanelLinks"));
    SevenWithdrawLinks::census(c.table("SevenWithdrawLinks"));
    ShareRedLinks::census(c.table("ShareRedLinks"));
    // With no census function used here, the slot is passed directly with its name written out, so
    // a second slot added to this class would need its own line.
    c.table("TimeExtensionLinks").add("nowTime", TimeExtensionLinks::Get().nowTime);
    // Single slots of their own classes.
    c.table("TimeMgr").add("LoveStar", TimeMgr::Instance().LoveStar);
    c.table("UIRoot").add("onStarted", UIRoot::onStarted);
    c.table("ExitPanel").add("quitApplication", ExitPanel::quitApplication);
    // Taken last, once all the tables above have reported.
    return c.links();
}

}  // namespace wex::app
