// Pictures of the purchase, top-up and reward pop-ups, the HUD's envelope bubbles and flying
// envelope and the main screen's envelope sources at 750 x 1334, drawn as the window draws them, for
// a person to look at: written only when WEX_TOPUP_SHOTS names a folder (skipped otherwise).
//   WEX_TOPUP_SHOTS=/tmp/shots build/dev/tests/test_app --gtest_filter='TopUpScreenshots*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/main_scene_boot.h"
#include "bridge/game_clock.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/progress/progress_links.h"
#include "gameplay/progress/time_clock.h"
#include "gameplay/progress/time_mgr.h"
#include "platform/input/screen.h"
#include "platform/render/sprite_source.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/sdl_session.h"
#include "platform/sdl/ui_resource_hooks.h"
#include "platform/sdl/world_renderer.h"
#include "platform/storage/record_store.h"
#include "platform/storage/temp_dir.h"
#include "screens/hud/game_panel.h"
#include "screens/main/main_panel.h"
#include "screens/popups/add_pop.h"
#include "screens/popups/buy_pop.h"
#include "screens/popups/reward_pop.h"

using namespace wex;
using namespace wex::app;

namespace {

TEST(TopUpScreenshots, ThePopUpsAndTheEnvelopeSources) {
    const char* dir = std::getenv("WEX_TOPUP_SHOTS");
    if (!dir || !*dir) GTEST_SKIP() << "WEX_TOPUP_SHOTS is not set";
    GameTime::GameClock::ServerBaseUrl = "http://127.0.0.1:9";
    ProgressLinks::Reset();
    TimeClock::Reset();
    TimeMgr::Instance().Reset();
    test::TempDir data;
    {
        RecordStore store(data.path());
        GameData saved;
        saved.UnlockLevel = 8;
        saved.FristJoinGame = false;
        saved.addBombN = 0;
        saved.Love = 0;
        store.Save(DataManager::GameDataPath, saved);
    }
    sdl::SdlSession session(sdl::SdlSession::Video::None);
    std::optional<sdl::FontFace> font = sdl::findCjkFont();
    SpriteSource sprites(std::string(WEX_ASSETS_DIR) + "/sprites",
                         SpriteManifest::load(std::string(WEX_ASSETS_DIR) + "/sprites/manifest.json"));
    {
        World world;
        sdl::installUiResources(world, sprites, font);
        MainSceneBoot boot(world, {.seed = 2, .dataDir = data.path()});
        world.runFor(9);
        auto shoot = [&](const std::string& name) {
            sdl::SurfacePtr shot = sdl::renderOffscreen(ScreenSize::of(world.service<Screen>()), sprites, font,
                                                        [&](sdl::BoardRenderer& b, ScreenSize s) { sdl::drawWorld(b, world, s); });
            ASSERT_TRUE(shot && sdl::savePng(shot.get(), (std::filesystem::path(dir) / name).string()));
        };
        UIManager& ui = UIManager::Instance();
        GamePanel* hud = ui.GetBase<GamePanel>();
        ASSERT_NE(hud, nullptr);
        shoot("hud_envelopes.png");
        hud->LiuxingBombUI();
        world.runFor(0.5);
        shoot("buy_pop.png");
        ui.GetBase<BuyPop>()->Hide();
        ui.Show<AddPop>(UIType::PopUp, AddEumn::Diamond);
        world.runFor(0.5);
        shoot("add_pop_diamond.png");
        ui.GetBase<AddPop>()->DiamondBtn->onClick().invoke();
        world.runFor(0.5);
        shoot("reward_pop.png");
        ui.GetBase<RewardPop>()->Hide();
        world.runFor(0.5);
        hud->nextBtn->onClick().invoke();
        world.runFor(1);
        ui.Show<AddPop>(UIType::PopUp, AddEumn::Love);
        world.runFor(1);
        shoot("add_pop_love.png");
        ui.GetBase<AddPop>()->Hide();
        world.runFor(10);
        shoot("main_envelopes.png");
    }
    ProgressLinks::Reset();
    TimeClock::Reset();
    TimeMgr::Instance().Reset();
    GameTime::GameClock::Reset();
}

}  // namespace
