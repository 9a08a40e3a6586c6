#include "app/main_scene_boot.h"

#include "activities/cat/cat_manager.h"
#include "activities/cat_treasure_boot.h"
#include "activities/sign/sign_boot.h"
#include "activities/sign/sign_data_control.h"
#include "activities/twisted/twisted_components.h"
#include "gameplay/pieces/piece_components.h"
#include "gameplay/props/prop_components.h"
#include "gameplay/progress/progress_links.h"
#include "activities/activity_links.h"
#include "activities/lottery/lottery_install.h"
#include "wallet/main_panel_links.h"
#include "wallet/wallet_links.h"
#include "wallet/largecash/large_cash_links.h"
#include "wallet/seven/seven_activity_links.h"
#include "wallet/seven_share_links.h"
#include "wallet/piggy/piggy_links.h"
#include "wallet/wallet_screen_links.h"
#include "wallet/envelope/envelope_activity_links.h"
#include "wallet/sources/envelope_sources_boot.h"
#include "wallet/envelope/envelope_guide_links.h"
#include "wallet/withdraw/withdraw_components.h"
#include "bridge/bridge_boot.h"
#include "screens/screens_boot.h"
#include "screens/popups/topup_boot.h"
#include "foundation/ui/foundation_components.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/progress/main_game.h"
#include "platform/assets/template_library.h"
#include "platform/core/random.h"
#include "app/first_use_warmup.h"
#include "app/play_prefetch.h"
#include "app/test_panels_boot.h"
#include "screens/main/exit_panel.h"
#include "screens/tutorial/guide_mgr.h"
#include "screens/tutorial/tutorial_boot.h"

namespace wex::app {

namespace {

void buildMainScene(World& world, int startLevel, bool tutorial) {
    auto& templates = world.service<TemplateLibrary>();
    templates.instantiateRoots(*templates.load(MainSceneBoot::kScenePath));
    if (!tutorial) SkipTutorial();
    // The progress record is loaded now and the level opens on the first frame, from this record.
    if (startLevel > 0) {
        DataManager::Instance().data.UnlockLevel = startLevel;
        DataManager::Instance().SaveGameData();
        MainGame::PrefetchLevelStart(world, startLevel);
    }
    PrefetchPlayTemplates(world);
    WarmUpFirstUses(world);
}

}  // namespace

void registerGameComponents() {
    registerFoundationComponents();
    registerPieceComponents();
    registerPropComponents();
    registerProgressComponents();
    registerExitPanel();
    registerSignComponents();
}

MainSceneBoot::MainSceneBoot(World& world, BootConfig config)
    : world_(world),
      store_(std::make_unique<RecordStore>(config.dataDir.empty() ? RecordStore::defaultDataDir() : config.dataDir,
                                          RecordStoreOptions::fromEnvironment())) {
    RecordStore::setCurrent(store_.get());
    world_.service<Random>().setSeed(static_cast<std::uint32_t>(config.seed ^ (config.seed >> 32)));
    registerGameComponents();
    installCatLinks();
    ProgressLinks::Get().signInit = [] { SignDataControl::Instance().Init(); };
    ExitPanel::quitApplication = std::move(config.quit);

    // What the boot scene leaves behind: the receivers of the host's replies, the analytics
    // tally, and the links between the bridge, the configuration manager and the activities.
    InstallBridge(world_);
    InstallActivityLinks();
    InstallLottery();
    InstallWalletLinks();
    InstallWithdraw();
    InstallWalletMainPanelLinks();
    InstallWalletScreenLinks();
    InstallEnvelopeActivityLinks();
    InstallEnvelopeGuideLinks();
    // The in-level HUD joins before the UI root starts, since that start opens the level.
    InstallScreens(world_);
    InstallTopUpPopups();
    InstallEnvelopeSources();
    // The large-cash task fills links of the screens' HUD, so it joins after them.
    InstallLargeCash();
    // The cat panel and the treasure boxes: the HUD's cat button, the star-box icons and the box.
    InstallCatTreasure();
    InstallSignLinks();
    // The capsule machine's panels (no screen opens them yet).
    InstallTwisted();
    // Builds made for testing: the QA buttons' panel and the eCPM overlay.
    installTestPanelsIfBuilt();
    InstallSevenWithdrawAndDividendGem();
    InstallSevenActivityLinks();
    InstallPiggyBank();

    const int startLevel = config.startLevel;
    const bool tutorial = config.tutorial;
    // The tutorial's record belongs to this boot's store.
    GuideMgr::Depose();
    world_.registerScene(kSceneName, [startLevel, tutorial](World& w) { buildMainScene(w, startLevel, tutorial); });
    if (config.loader) {
        auto& templates = world_.service<TemplateLibrary>();
        templates.instantiateRoots(*templates.load(kBootScenePath));
    } else {
        buildMainScene(world_, startLevel, tutorial);
        // The first frame follows at once and needs the level and the HUD: their parses, and
        // those of the pop-ups play opens, are waited for here, so that neither that frame nor a
        // pop-up's joins a worker thread (freeing its stack) on its first load.
        world_.service<TemplateLibrary>().finishPrefetches();
    }
}

MainSceneBoot::~MainSceneBoot() {
    ExitPanel::quitApplication = nullptr;
    GuideMgr::Depose();
    if (RecordStore::currentOrNull() == store_.get()) {
        store_->Flush();
        RecordStore::setCurrent(nullptr);
    }
}

void MainSceneBoot::onFocusLost() {
    BridgeApplicationPause(world_, true);
    DataManager::Instance().SaveGameData();
}

void MainSceneBoot::onFocusGained() {
    BridgeApplicationPause(world_, false);
    // Back from an ad, the chat app or another window: the level engine decides whether the
    // return earns an interstitial.
    GameManager::Instance().OnApplicationFocus(true);
}

}  // namespace wex::app
