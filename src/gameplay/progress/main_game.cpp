#include "gameplay/progress/main_game.h"

#include "gameplay/props/prop_manger.h"

#include <algorithm>

#include "bridge/bridge_links.h"
#include "bridge/game_clock.h"
#include "foundation/audio/audio_mgr.h"
#include "foundation/config/config_tables.h"
#include "foundation/pool/pool.h"
#include "foundation/ui/ui_root.h"
#include "gameplay/camera/camera_manager.h"
#include "gameplay/level/board_links.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/progress/main_tables.h"
#include "gameplay/progress/progress_links.h"
#include "gameplay/progress/time_mgr.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/template_library.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/pool/pool_service.h"
#include "platform/scene/world.h"

namespace wex {
namespace {

GameData& record() {
    return DataManager::Instance().data;
}

// The level lookups read the saved progress; the running level is the level engine's to bind.
void bindTablesToProgress() {
    LevelProgressSource source;
    source.UnlockLevel = [] { return record().UnlockLevel; };
    source.TicketLevel = [] { return record().TicketLevel; };
    source.NeedGudieMap = [] { return record().NeedGudieMap; };
    source.GemLevel = [] { return record().GemLevel; };
    source.CurrentLevel = [] { return GameManager::Instance().CurrentLevel; };
    MainTables::Get().SetProgress(std::move(source));
}

// The bridge keeps the conversion events already sent in the progress record.
void bindBridgeToProgress() {
    BridgeLinks& links = BridgeLinks::Get();
    links.sdkEventSent = [](int id) {
        const auto& sent = record().SDKSend;
        return std::find(sent.begin(), sent.end(), id) != sent.end();
    };
    links.markSdkEventSent = [](int id) { record().SDKSend.push_back(id); };
}

// The scene's main camera. The root wakes before the scene's cameras are enabled, so it looks
// the camera up by its tag rather than through the enabled-camera list.
Camera* sceneMainCamera(World& world) {
    for (Camera* c : world.findObjectsOfType<Camera>())
        if (c->gameObject().tag() == Camera::kMainTag) return c;
    return nullptr;
}

// The board's per-level star scores.
void bindBoardToServices() {
    BoardLinks::Get().scoreTable = [](int level) { MainTables::Get().GetScoreTable(level); };
}

void initPropManger() { PropManger::Instance().Init(); }

}  // namespace

float MainGame::CameraSizeFor(int screenWidth, int screenHeight) {
    return static_cast<float>(screenHeight) * kDesignFit / static_cast<float>(screenWidth) * kDesignCameraSize;
}

void MainGame::Awake() {
    GameTime::GameClock::Init(GameTime::GameUseTime::ServerTime);
    // Read once for every owner of the sheets, most of which load them on first use in a frame.
    ShareConfigTablesLoad();
    MainTables::Get().Init();
    bindTablesToProgress();
    bindBoardToServices();
    DataManager::Instance().Init();
    bindBridgeToProgress();
    TimeMgr::Instance().Init();
    world().clock().setTargetFps(kTargetFrameRate);
    world().service<Input>().setMultiTouchEnabled(false);
    GameManager::Instance().Init();
    if (Camera* main = sceneMainCamera(world())) {
        const Screen& screen = world().service<Screen>();
        main->setOrthographicSize(CameraSizeFor(screen.windowWidth(), screen.windowHeight()));
    }
    initPropManger();
    // The scene's first frame opens the current level.
    PrefetchLevelStart(world(), DataManager::Instance().data.UnlockLevel);
}

void MainGame::PrefetchLevelStart(World& world, int level) {
    auto& templates = world.service<TemplateLibrary>();
    templates.prefetch("Level/Level" + std::to_string(GameManager::Instance().GetRealLevel(level)));
    templates.prefetch("Prefabs/UI/GamePanel");
    // The first drops and the prop hint spawn from their pools in that frame too.
    if (auto* pools = world.findService<PoolService>()) {
        static constexpr std::pair<std::string_view, std::string_view> kFirstSpawns[] = {
            {Pool::Ball_PoolName, Pool::Ball_Color},
            {Pool::Ball_PoolName, Pool::Cat},
            {Pool::Ball_PoolName, Pool::MoneyBall},
            {Pool::Effect_PoolName, Pool::ChoosePorpBtn},
        };
        for (const auto& [pool, name] : kFirstSpawns) {
            try {
                templates.prefetch(pools->templatePath(pool, name));
            } catch (const GameError&) {
                // A pool or template not there: its spawn reports it, as it always does.
            }
        }
    }
}

void MainGame::Start() {
    AudioMgr::Instance().InitWeiChat();
    ProgressLinks& links = ProgressLinks::Get();
    ProgressLinks::call(links.showSucPanel, "WithdrawSucManger.ShowSucPanel");
    ProgressLinks::call(links.signInit, "SignDataControl.Init");
}

void MainGame::Update() {
    if (world().service<Input>().backPressed())
        ProgressLinks::call(ProgressLinks::Get().openExitPanel, "ExitPanel");
}

void registerProgressComponents() {
    ComponentRegistry::add<MainGame>();
    // The main scene's level engine; its scene values are the class's defaults.
    ComponentRegistry::add<GameManager>();
    registerCameraComponents();
}

}  // namespace wex
