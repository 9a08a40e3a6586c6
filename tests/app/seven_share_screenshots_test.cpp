// Pictures of the seven-day withdraw pop-up and the dividend-gem pop-up at 750 x 1334, opened from
// the main screen and drawn as the window draws them, for a person to look at: written only when
// WEX_SHELL_SHOTS names a folder (skipped otherwise).
//   WEX_SHELL_SHOTS=/tmp/shots build/dev/tests/test_app --gtest_filter='SevenShareScreenshots*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/main_scene_boot.h"
#include "bridge/game_clock.h"
#include "foundation/ui/ui_manager.h"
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
#include "wallet/seven/seven_withdraw_data_mgr.h"
#include "wallet/seven/seven_withdraw_panel.h"
#include "wallet/sharered/share_red_data_manger.h"

using namespace wex;
using namespace wex::app;

namespace {

TEST(SevenShareScreenshots, TheSevenDayAndTheDividendGemPopUps) {
    const char* dir = std::getenv("WEX_SHELL_SHOTS");
    if (!dir || !*dir) GTEST_SKIP() << "WEX_SHELL_SHOTS is not set";
    GameTime::GameClock::ServerBaseUrl = "http://127.0.0.1:9";
    ProgressLinks::Reset();
    TimeClock::Reset();
    TimeMgr::Instance().Reset();
    SevenWithdrawDataMgr::Depose();
    ShareRedDataManger::Depose();
    test::TempDir data;
    {
        RecordStore store(data.path());
        GameData saved;
        saved.UnlockLevel = 12;
        saved.FristJoinGame = false;
        saved.levelStar.assign(12, 2);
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
        world.runFor(3);
        GamePanel* hud = UIManager::Instance().GetBase<GamePanel>();
        ASSERT_TRUE(hud && hud->nextBtn);
        hud->nextBtn->onClick().invoke();
        world.runFor(1);
        auto shoot = [&](const std::string& name) {
            sdl::SurfacePtr shot = sdl::renderOffscreen(ScreenSize::of(world.service<Screen>()), sprites, font,
                                                        [&](sdl::BoardRenderer& b, ScreenSize s) { sdl::drawWorld(b, world, s); });
            ASSERT_TRUE(shot && sdl::savePng(shot.get(), (std::filesystem::path(dir) / name).string()));
        };
        MainPanel* main = UIManager::Instance().GetBase<MainPanel>();
        ASSERT_NE(main, nullptr);
        SevenWithdrawDataMgr::Instance().AddTaskData(2, SevenTaskType::LevelPassed);
        main->dayCashBtn->onClick().invoke();
        world.runFor(1.5);
        shoot("seven_day.png");
        UIManager::Instance().Hide<SevenWithdrawPanel>();
        world.runFor(0.5);
        ShareRedDataManger::Instance().AddDiamonds(1, 3);
        ShareRedDataManger::Instance().AddDiamonds(4, 1);
        main->shareRedBtn->onClick().invoke();
        world.runFor(1);
        shoot("share_red.png");
    }
    SevenWithdrawDataMgr::Depose();
    ShareRedDataManger::Depose();
    ProgressLinks::Reset();
    TimeClock::Reset();
    TimeMgr::Instance().Reset();
    GameTime::GameClock::Reset();
}

}  // namespace
